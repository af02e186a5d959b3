// problempackage: a contest problem as a directory in the problem package
// format, version 2023-07 (problem_format_version 2023-07-draft, as the
// problemtools read it), 2025-09 (the version that draft became, which
// BAPCtools reads) or the legacy version before them.  Both generators
// fill a Package with their task's statement, tests, validators and
// submissions, and write() lays it out: every file in LF line ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace problempackage {

// The package format's versions, in the order of format_names.  2025-09
// has 2023-07's layout; its statement here is LaTeX, which the tools that
// read it want, and a scored problem is not written in it (scorable()).
enum class Format { v2023_07, v2025_09, legacy };

// --format's words, each at the index of its Format; null after the last.
inline const char* const format_names[] = {"2023-07", "2025-09", "legacy", nullptr};

// Whether a scored problem can be written in the format: its scoring
// settings here are those of 2023-07 and the legacy version.
inline bool scorable(Format format) { return format != Format::v2025_09; }

// The most a submission may have, in KiB: room for the accepted ones,
// each solver whole in one file, with the format's default (128) too
// little for the seating search's.
inline constexpr int code_limit = 256;

// One test: its input and the jury's answer, LF line ends.
struct Test {
  std::string in;   // NN.in
  std::string ans;  // NN.ans
};

// A part of the statement: a title ("" for the text before the first
// title) and its paragraphs.  A paragraph is plain text; one whose lines
// all begin with four spaces is shown as it stands, in a fixed font.
struct Section {
  std::string title;                    // a heading, or "" for none
  std::vector<std::string> paragraphs;  // each without a blank line in it
};

// A program as one C++ source file.
struct Program {
  std::string file;    // its file name, "seatjudge-kattis.cpp"
  std::string source;  // its text
};

// A submission and the verdict it must get.
struct Submission {
  std::string verdict;  // its directory under submissions/: accepted, wrong_answer, partially_accepted
  Program program;      // the source
};

// The scoring of a scored problem: each test's score from the output
// validator, 0 to full, their sum over the secret tests the result; the
// samples count nothing.
struct Scoring {
  bool scored = false;  // false: pass-fail
  int full = 0;         // the score of a test answered best
};

// Everything a package holds.
struct Package {
  Format format = Format::v2023_07;       // which version of the format
  std::string name;                       // the problem's name, "Seating"
  std::string rights_owner;               // who holds the rights to it
  int time_limit = 0;                     // seconds per test
  int code_limit = 0;                     // KiB a submission may have
  Scoring scoring;                        // pass-fail, or scored
  std::vector<Section> statement;         // the statement for contestants, in English
  std::vector<Test> samples;              // data/sample: the statement's examples
  std::vector<Test> secret;               // data/secret: the test set
  Program input_validator;                // input_validators/: checks each .in
  Program output_validator;               // output_validator/ (legacy: output_validators/)
  std::string output_validator_flags;     // its flags for every test, "" for none
  bool case_sensitive = false;            // the output validator tells "A" from "a"
  std::vector<Submission> submissions;    // submissions/VERDICT/FILE
  std::string summary;                    // summary.txt beside data/: one row per secret test
};

// A UUID made from the text: the same text gives the same one, and
// different texts different ones but by a 1 in 2^122 chance (a 128-bit
// hash, its version digit 8, as for UUIDs made by their own rule).
std::string uuid_of(const std::string& text);

// The package's problem.yaml.
std::string problem_yaml(const Package& package);

// The statement in the format's language: Markdown (2023-07), LaTeX (2025-09, legacy).
std::string statement_text(const Package& package);

// The package's files, each as its path under the package's directory and
// its text, in the order written.
struct File {
  std::string path;  // "data/secret/01.in"
  std::string text;  // LF line ends
};
std::vector<File> files(const Package& package);

// Writes the files into dir, made when missing (an existing one is written
// over, file by file).  The message when one cannot be written, else "".
std::string write(const Package& package, const std::string& dir);

}  // namespace problempackage
