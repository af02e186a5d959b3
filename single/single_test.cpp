// The single-file checkers against the programs they come from: each case
// runs once as `JUDGE --checker PROTOCOL ARGS...` and once as the built
// single file JUDGE-PROTOCOL with the same ARGS, in directories holding the
// same files, and the two must agree byte for byte on standard output,
// standard error, the exit status, what they read from standard input and
// the files left behind (reports, feedback).  Each case also names the
// status the protocol gives its verdict, so two runs that agree on the
// wrong answer fail too.  The judges' own tables of each protocol run
// on the single files too (seatjudge_tables_test.cpp and the like).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox.h"
#include "single_builds.h"

namespace {

enum class Expect { accepted, partial, wrong, presentation, failure };

// The exit status each protocol gives a verdict; -1 where a protocol only
// asks for a status other than its verdicts' (a judge error).
int status(const std::string& protocol, Expect expect) {
  if (protocol == "testlib") {
    static const int codes[] = {0, 7, 1, 2, 3};
    return codes[static_cast<int>(expect)];
  }
  if (protocol == "kattis") {
    static const int codes[] = {42, 42, 43, 43, -1};
    return codes[static_cast<int>(expect)];
  }
  return expect == Expect::failure ? -1 : 0;  // cms
}

bool holds(int expected, int status) {
  return expected >= 0 ? status == expected : status != 0 && status != 42 && status != 43;
}

struct Case {
  std::string name;
  const char* judge;              // "seatjudge" or "pilejudge"
  std::string protocol;           // "testlib", "kattis" or "cms"
  Files files;                    // the directory's content
  std::vector<std::string> args;  // the protocol's own arguments
  std::string in;                 // standard input
  Expect expect;                  // the verdict
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// One check of a contestant's output: the test's input, the jury's answer,
// the contestant's output; a null member means no such file.
struct Check {
  const char* name;
  const char* judge;
  const char* input;
  const char* answer;
  const char* output;
  Expect expect;
};

const char* const road = "2 2\n1\n1 1 2\n";        // persons 1 and 2 are enemies
const char* const road_seated = "1 3\r\n4 2\r\n";  // a valid seating of it
const char* const pair_of_enemies = "1 2 1 1 1 2";  // no seating exists
const char* const piles = "3 5 8\n2\n";              // shortest answer 2 moves, reference 2
const char* const piles_short = "2\n3 1\n2 3\n";     // (6, 5, 5), then pile 2 empty
const char* const piles_long = "3\n2 1\n1 2\n1 2\n";  // (6, 2, 8), (4, 4, 8), pile 1 empty: 7 points

const Check checks[] = {
    {"accepted", "seatjudge", road, road_seated, "4 2\n1 3\n", Expect::accepted},
    {"neighbours_are_enemies", "seatjudge", road, road_seated, "1 2\n3 4\n", Expect::wrong},
    {"person_twice", "seatjudge", road, road_seated, "1 1\n3 4\n", Expect::wrong},
    {"says_none_while_jury_has_one", "seatjudge", road, road_seated, "not found\n", Expect::wrong},
    {"a_word_in_the_seating", "seatjudge", road, road_seated, "1 3\n4 x\n", Expect::presentation},
    {"a_token_missing", "seatjudge", road, road_seated, "1 3\n4\n", Expect::presentation},
    {"binary_output", "seatjudge", road, road_seated, "\x01\xff\x80 1", Expect::presentation},
    {"none_as_the_jury", "seatjudge", pair_of_enemies, "not found\n", "not found\n", Expect::accepted},
    {"empty_as_the_jury", "seatjudge", pair_of_enemies, "", "", Expect::accepted},
    {"disproves_the_jury", "seatjudge", road, "not found\n", road_seated, Expect::failure},
    {"jury_seating_wrong", "seatjudge", road, "1 2\n3 4\n", road_seated, Expect::failure},
    {"instance_missing", "seatjudge", nullptr, road_seated, road_seated, Expect::failure},
    {"instance_beyond_the_limits", "seatjudge", "13 2 0", road_seated, road_seated, Expect::failure},
    {"output_missing", "seatjudge", road, road_seated, nullptr, Expect::presentation},
    {"more_after_the_answer", "seatjudge", road, road_seated, "4 2\n1 3\n5\n", Expect::presentation},

    {"accepted", "pilejudge", piles, piles_short, piles_short, Expect::accepted},
    {"more_moves_than_the_reference", "pilejudge", piles, piles_short, piles_long, Expect::partial},
    {"illegal_move", "pilejudge", piles, piles_short, "2\n1 1\n2 3\n", Expect::wrong},
    {"no_pile_is_empty", "pilejudge", piles, piles_short, "0\n", Expect::wrong},
    {"no_marks", "pilejudge", "3 5 8\n1\n", piles_short, piles_long, Expect::partial},
    {"amounts_alone", "pilejudge", "3 5 8\n", piles_short, piles_long, Expect::partial},
    {"more_after_the_answer", "pilejudge", piles, piles_short, "2\n3 1\n2 3\n3 1\n", Expect::presentation},
    {"too_short", "pilejudge", piles, piles_short, "2\n3 1\n", Expect::presentation},
    {"binary_output", "pilejudge", piles, piles_short, "\x01\xff\x80 1", Expect::presentation},
    {"jury_answer_unsolved", "pilejudge", piles, "1\n3 1\n", piles_short, Expect::failure},
    {"beats_the_jury", "pilejudge", piles, piles_long, piles_short, Expect::failure},
    {"problem_missing", "pilejudge", nullptr, piles_short, piles_short, Expect::failure},
    {"output_missing", "pilejudge", piles, piles_short, nullptr, Expect::presentation},
};

Files files_of(const Check& c) {
  Files files;
  if (c.input) files["input"] = c.input;
  if (c.answer) files["answer"] = c.answer;
  if (c.output) files["output"] = c.output;
  return files;
}

// Every check in every protocol, each in its own arguments, and the cases
// only one protocol has.
std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Check& c : checks) {
    std::string name = std::string(c.judge) + "_" + c.name;
    Files files = files_of(c);
    all.push_back({name + "_testlib", c.judge, "testlib", files, {"input", "output", "answer"}, "", c.expect});
    all.push_back({name + "_testlib_report", c.judge, "testlib", files, {"input", "output", "answer", "report"}, "",
                   c.expect});
    all.push_back({name + "_testlib_xml_report", c.judge, "testlib", files,
                   {"input", "output", "answer", "report", "-appes"}, "", c.expect});
    if (c.output) {  // standard input is never missing
      Files feedback = files;
      feedback.erase("output");
      feedback["feedback/"] = "";
      // Only a scored problem accepts part of the marks.
      Expect pass_fail = c.expect == Expect::partial ? Expect::wrong : c.expect;
      all.push_back({name + "_kattis", c.judge, "kattis", feedback, {"input", "answer", "feedback"}, c.output, pass_fail});
      all.push_back({name + "_kattis_scoring", c.judge, "kattis", feedback,
                     {"input", "answer", "feedback/", "case_sensitive", "scoring"}, c.output, c.expect});
    }
    all.push_back({name + "_cms", c.judge, "cms", files, {"input", "answer", "output"}, "", c.expect});
  }
  // A contest system that calls the checker wrongly, or gives it a place it
  // cannot write to, gets a judge failure; CMS's further argument is taken.
  for (const Check& accepted : checks) {
    if (std::string(accepted.name) != "accepted") continue;
    const char* judge = accepted.judge;
    Files files = files_of(accepted);
    std::string j = judge;
    all.push_back({j + "_testlib_too_few", judge, "testlib", files, {"input", "output"}, "", Expect::failure});
    all.push_back({j + "_testlib_unknown_report_flag", judge, "testlib", files,
                   {"input", "output", "answer", "report", "-xml"}, "", Expect::failure});
    all.push_back({j + "_testlib_report_is_a_directory", judge, "testlib", files,
                   {"input", "output", "answer", "."}, "", Expect::failure});
    all.push_back({j + "_kattis_no_feedback_dir", judge, "kattis", files, {"input", "answer", "feedback"},
                   accepted.output, Expect::failure});
    all.push_back({j + "_kattis_too_few", judge, "kattis", files, {"input", "answer"}, accepted.output,
                   Expect::failure});
    all.push_back({j + "_cms_further_argument", judge, "cms", files, {"input", "answer", "output", "batch"}, "",
                   Expect::accepted});
    all.push_back({j + "_cms_too_few", judge, "cms", files, {"input", "answer"}, "", Expect::failure});
    all.push_back({j + "_no_protocol_arguments", judge, "cms", files, {}, "", Expect::failure});
  }
  return all;
}

class Agrees : public testing::TestWithParam<Case> {};

TEST_P(Agrees, WithTheProgram) {
  const Case& c = GetParam();
  std::vector<std::string> args{"--checker", c.protocol};
  args.insert(args.end(), c.args.begin(), c.args.end());
  Result program = run(std::string(c.judge) == "seatjudge" ? SEATJUDGE : PILEJUDGE, args, c.files, c.in);
  EXPECT_TRUE(holds(status(c.protocol, c.expect), program.status))
      << "status " << program.status << ", stderr: " << program.err << ", stdout: " << program.out;
  for (const std::string& build : single_builds()) {
    SCOPED_TRACE(c.judge + ("-" + c.protocol) + build);
    Result single = run(single_file(c.judge, c.protocol, build), c.args, c.files, c.in);
    EXPECT_EQ(single.status, program.status);
    EXPECT_EQ(single.out, program.out);
    EXPECT_EQ(single.err, program.err);
    EXPECT_EQ(single.in_read, program.in_read);
    EXPECT_EQ(single.files, program.files);
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, Agrees, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& p) { return p.param.name; });

}  // namespace
