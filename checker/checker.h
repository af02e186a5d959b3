// The checker protocols of contest systems.  A contest system runs a judge
// once per test and per submission, passes it the test's files, and reads
// the verdict from the exit status and from channels of its own (standard
// error, a report file, a feedback directory, standard output).  A judge
// decides a Verdict on the files; this layer tells it in the protocol's
// terms, each line ended by LF alone, as the systems' own tools write them.
//
//   testlib  INPUT OUTPUT ANSWER [REPORT [-appes]]
//   kattis   INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT
//   cms      INPUT ANSWER OUTPUT [ARGS...]
//
// The contestant's output is the answer and nothing else: anything but
// white space after what the judge read of it turns a verdict that gives
// marks into a presentation error, as testlib's own checkers have it.
#pragma once

#include <string>

#include "cli.h"
#include "textio.h"

namespace checker {

enum class Protocol { testlib, kattis, cms };

// What a judge decides about one contestant output.
enum class Outcome {
  accepted,      // solved, full marks
  partial,       // solved for part of the marks: 0 <= points < full
  wrong,         // a fault, or an unsolved answer
  presentation,  // not in the answer format at all
  failure,       // the jury's files are wrong, or the checker was called wrongly
};

struct Verdict {
  Outcome outcome;
  int points;           // the score, 0..Judge::full; full when accepted, 0 unless solved
  std::string message;  // one line without line end: the judge's own verdict line
};

// The files of one check.
struct Files {
  const char* input;   // the test's input: the instance or the problem file
  const char* answer;  // the jury's answer
  In& contestant;      // the contestant's output, open for reading (a file or standard input)
};

// The files as messages name them: by their role, never by a path, which in
// a contest system is a temporary one.
inline const char* const test_input = "the test input";
inline const char* const jury_answer = "the jury answer";
inline const char* const contestant_output = "the contestant's output";

// text said of the file in role: "the jury answer: 0,0 is not correct".
std::string about(const char* role, const std::string& text);
// What a reader found where it wanted wanted ("4 numbers", "a move count"),
// after read of them, word being what stood there (refused_word(), or
// word(); empty: the data ended): "expected 4 numbers, read the word NOT",
// "expected 4 numbers, read 3 and then nothing more".
std::string expected(const std::string& wanted, int read, const std::string& word);
// A word as a message shows it: "the word NOT", its first 20 bytes and
// "..." when it is longer, or "the byte 0x01" for the first byte in it that
// is not printable ASCII.  word is not empty.
std::string shown(const std::string& word);
// "1 number", "4 numbers".
std::string how_many(int n, const char* thing);

// One judge as the protocols see it.
struct Judge {
  const char* name;                      // the program, as its messages name it
  int full;                              // full marks: points run 0..full
  Verdict (*check)(const Files& files);  // decides; never ends the process
};

// The protocol called name ("testlib", "kattis", "cms"); false for another.
bool find_protocol(const char* name, Protocol& protocol);

// One check by the protocol.  args are the protocol's own arguments, in its
// order (argv after "--checker NAME"); returns the exit status.  A call with
// the wrong arguments is a judge failure, told through the protocol as far
// as its channels can be found.
int run(Protocol protocol, const Judge& judge, int argc, char** args);

// The command line "PROGRAM --checker NAME ARGS...": runs the check, or
// for a missing or unknown NAME gives usage_error(program)'s status, 2.
int run_named(const Judge& judge, const Program& program, int argc, char** argv);

}  // namespace checker
