#include "checker_tables.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "blackbox.h"

namespace {

// The problems: the amounts 3, 5 and 8, solved in 2 moves at the least, with
// the reference counts 3, 2 and 1.
const char* const problem = "3 5 8 3";
const char* const reference_2 = "3 5 8 2";
const char* const reference_1 = "3 5 8 1";
// Answers that solve them: (6, 5, 5) then pile 2 empty; (6, 2, 8), (12, 2, 2)
// then pile 2 empty; (6, 2, 8), (4, 4, 8), (8, 4, 4) then pile 2 empty.
const char* const two = "2\r\n3 1\r\n2 3\r\n";
const char* const three = "3\r\n2 1\r\n3 1\r\n2 3\r\n";
const char* const four = "4\n2 1\n1 2\n3 1\n2 3\n";
const std::string binary("\0\xff\x1a 1 2\x80\r\n\0", 12);

// One check: the test input "in", the jury's answer "ans" and the
// contestant's output "out" (no entry: no such file; "name/": a directory),
// and the judge's message; testlib's own where it has its own words.
struct Check {
  const char* name;
  Files files;
  std::string message;
  const char* testlib = nullptr;  // testlib's message, where it differs
};

const char* const extra = "Extra information in the output file";

const Check checks[] = {
    {"accepted", {{"in", problem}, {"ans", three}, {"out", three}}, "O.K.! result = 10"},
    {"accepted_below_the_reference", {{"in", problem}, {"ans", two}, {"out", two}}, "O.K.! result = 10"},
    {"empty_pile_solved_by_no_move", {{"in", "3 0 8 3"}, {"ans", "0"}, {"out", "0\n"}}, "O.K.! result = 10"},
    {"partial", {{"in", reference_2}, {"ans", two}, {"out", three}}, "O.K.! result = 7"},
    // piles 1 and 2 of 2 1 0 pass 2 and 1 back and forth: 8 moves where none are needed, for reference 3
    {"one_point",
     {{"in", "2 1 0 3"}, {"ans", "0"}, {"out", "8\n1 2\n2 1\n1 2\n2 1\n1 2\n2 1\n1 2\n2 1\n"}},
     "O.K.! result = 1"},
    // solved, for no marks: a partial result of 0
    {"no_marks", {{"in", reference_1}, {"ans", two}, {"out", four}}, "valid but worth 0 of 10"},
    // the amounts alone: the jury's answer gives the reference count
    {"amounts_alone", {{"in", "3 5 8"}, {"ans", three}, {"out", three}}, "O.K.! result = 10"},
    {"amounts_alone_partial", {{"in", "3 5 8\r\n"}, {"ans", two}, {"out", three}}, "O.K.! result = 7"},
    {"amounts_alone_no_marks", {{"in", "2 1 0\n"}, {"ans", "0\n"}, {"out", "2\n1 2\n2 1\n"}}, "valid but worth 0 of 10"},
    {"amounts_and_the_end_of_the_data", {{"in", "3 5 8\x1a 3"}, {"ans", two}, {"out", three}}, "O.K.! result = 7"},
    // each fault of the replay, and an answer that leaves every pile full
    {"not_in_the_range", {{"in", problem}, {"ans", three}, {"out", "1\n1 4\n"}}, "not in the range"},
    {"equal_piles", {{"in", problem}, {"ans", three}, {"out", "1\n2 2\n"}}, "move: 1 not possible to do"},
    {"source_less", {{"in", problem}, {"ans", three}, {"out", "2\n2 1\n1 3\n"}}, "move 2 is not possible to do"},
    {"too_early",
     {{"in", problem}, {"ans", three}, {"out", "4\n2 1\n1 2\n1 2\n3 1\n"}},
     "move 3 is too early finishing"},
    {"no_pile_is_empty", {{"in", problem}, {"ans", three}, {"out", "1\n2 1\n"}}, "no pile is empty"},
    {"no_moves", {{"in", problem}, {"ans", three}, {"out", "0\n"}}, "no pile is empty"},
    // not in the answer format, with what was read
    {"too_short",
     {{"in", problem}, {"ans", three}, {"out", "3\n2 1\n3 1\n"}},
     "the contestant's output: expected 3 moves, read 2 and then nothing more"},
    {"empty_output", {{"in", problem}, {"ans", three}, {"out", ""}}, "the contestant's output: expected a move count, read nothing"},
    {"binary_output",
     {{"in", problem}, {"ans", three}, {"out", binary}},
     "the contestant's output: expected a move count, read the byte 0x00"},
    {"words", {{"in", problem}, {"ans", three}, {"out", "NOT FOUND\n"}}, "the contestant's output: expected a move count, read the word NOT"},
    {"word_in_a_move",
     {{"in", problem}, {"ans", three}, {"out", "3\n2 1\n3 -x\n"}},
     "the contestant's output: expected 3 moves, read 1 and then the word -x"},
    // more after the answer: only a solved answer is turned down for it
    {"more_after_the_answer", {{"in", problem}, {"ans", three}, {"out", std::string(three) + "junk"}},
     std::string(extra) + " after the answer: the word junk", extra},
    {"more_after_a_partial", {{"in", reference_2}, {"ans", two}, {"out", std::string(three) + "\n\n1"}},
     std::string(extra) + " after the answer: the word 1", extra},
    {"more_after_no_marks", {{"in", reference_1}, {"ans", two}, {"out", std::string(four) + "\x01"}},
     std::string(extra) + " after the answer: the byte 0x01", extra},
    {"white_space_after_the_answer", {{"in", problem}, {"ans", three}, {"out", std::string(three) + " \t\r\n\n\x1a junk"}},
     "O.K.! result = 10"},
    {"more_after_a_fault", {{"in", problem}, {"ans", three}, {"out", "1\n2 2\njunk"}}, "move: 1 not possible to do"},
    // the jury's files are wrong
    {"problem_missing", {{"ans", three}, {"out", three}}, "the test input cannot be read"},
    {"problem_a_directory", {{"in/", ""}, {"ans", three}, {"out", three}}, "the test input cannot be read"},
    {"problem_two_numbers",
     {{"in", "3 5"}, {"ans", three}, {"out", three}},
     "the test input: expected 3 or 4 numbers, read 2 and then nothing more"},
    {"problem_five_numbers",
     {{"in", "3 5 8 3 1"}, {"ans", three}, {"out", three}},
     "the test input: expected 3 or 4 numbers, read 4 and then the word 1"},
    {"problem_word",
     {{"in", "3 5 8 three"}, {"ans", three}, {"out", three}},
     "the test input: expected 3 or 4 numbers, read 3 and then the word three"},
    {"problem_binary",
     {{"in", binary}, {"ans", three}, {"out", three}},
     "the test input: expected 3 or 4 numbers, read the byte 0x00"},
    {"jury_missing", {{"in", problem}, {"out", three}}, "the jury answer cannot be read"},
    {"jury_a_directory", {{"in", problem}, {"ans/", ""}, {"out", three}}, "the jury answer cannot be read"},
    {"jury_too_short",
     {{"in", problem}, {"ans", "3\n2 1\n"}, {"out", three}},
     "the jury answer: expected 3 moves, read 1 and then nothing more"},
    {"jury_binary", {{"in", problem}, {"ans", binary}, {"out", three}}, "the jury answer: expected a move count, read the byte 0x00"},
    {"jury_illegal",
     {{"in", problem}, {"ans", "1\n1 2\n"}, {"out", three}},
     "the jury answer: move 1 is not possible to do"},
    {"jury_unsolved", {{"in", problem}, {"ans", "1\n2 1\n"}, {"out", three}}, "the jury answer: no pile is empty"},
    {"beats_the_jury",
     {{"in", problem}, {"ans", three}, {"out", two}},
     "the jury answer: 3 moves, but the contestant's output solves it in 2: O.K.! result = 10"},
    {"beats_the_jury_on_the_amounts_alone",
     {{"in", "3 5 8"}, {"ans", three}, {"out", two}},
     "the jury answer: 3 moves, but the contestant's output solves it in 2: O.K.! result = 10"},
    // the contestant's output is not there (for the protocols that name it):
    // not in the format
    {"output_missing", {{"in", problem}, {"ans", three}}, "the contestant's output cannot be read"},
    {"output_a_directory", {{"in", problem}, {"ans", three}, {"out/", ""}}, "the contestant's output cannot be read"},
};

const Check& find(const std::string& name) {
  for (const Check& c : checks)
    if (name == c.name) return c;
  throw std::invalid_argument("no check " + name);
}

// One run: a check through the protocol's arguments, and what it must give.
struct Row {
  const char* check;
  std::vector<std::string> args;  // the protocol's own arguments
  int status;
  std::string out;  // standard output
  std::string err;  // standard error
  Files made;       // the files the run adds, with their bytes
};

// Every line the protocols write ends in LF.
std::string lf(const std::string& line) { return line + "\n"; }

// The message a protocol gives the check.
std::string message(const Check& c, bool testlib) { return testlib && c.testlib ? c.testlib : c.message; }

const std::vector<std::string> testlib_args{"in", "out", "ans"};
const std::vector<std::string> kattis_args{"in", "ans", "fb"};
const std::vector<std::string> cms_args{"in", "ans", "out"};

std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// testlib: the status, and the message after the verdict's words on
// standard error.
Row testlib(const char* check, int status, const std::string& prefix) {
  return {check, testlib_args, status, "", lf(prefix + message(find(check), true)), {}};
}

// Standard error as testlib leaves it with a report file.
const std::string see_the_report = "\nSee file to check exit message\n";

// The same with a report file, which gets the message without the verdict's
// words, the points before a partial result's, and no line end.
Row testlib_report(const char* check, int status, const std::string& points = "") {
  return {check, plus(testlib_args, {"rep"}), status, "", see_the_report, {{"rep", points + message(find(check), true)}}};
}

// The same with the report as XML: attributes as result holds them.
Row testlib_appes(const char* check, int status, const std::string& result, const std::string& points = "") {
  return {check,
          plus(testlib_args, {"rep", "-appes"}),
          status,
          "",
          see_the_report,
          {{"rep", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result " + result + ">" + points +
                       message(find(check), true) + "</result>\n"}}};
}

std::vector<Row> testlib_rows() {
  const std::string wrong = "wrong answer ", format = "wrong output format ", fail = "FAIL ";
  std::vector<Row> rows = {
      testlib("accepted", 0, "ok "),
      testlib("accepted_below_the_reference", 0, "ok "),
      testlib("empty_pile_solved_by_no_move", 0, "ok "),
      testlib("partial", 7, "points 7 "),
      testlib("one_point", 7, "points 1 "),
      testlib("no_marks", 7, "points 0 "),  // as quitp() with 0 points
      testlib("amounts_alone", 0, "ok "),
      testlib("amounts_alone_partial", 7, "points 7 "),
      testlib("amounts_alone_no_marks", 7, "points 0 "),
      testlib("amounts_and_the_end_of_the_data", 7, "points 7 "),
      testlib("not_in_the_range", 1, wrong),
      testlib("equal_piles", 1, wrong),
      testlib("source_less", 1, wrong),
      testlib("too_early", 1, wrong),
      testlib("no_pile_is_empty", 1, wrong),
      testlib("no_moves", 1, wrong),
      testlib("too_short", 2, format),
      testlib("empty_output", 2, format),
      testlib("binary_output", 2, format),
      testlib("words", 2, format),
      testlib("word_in_a_move", 2, format),
      testlib("more_after_the_answer", 2, format),
      testlib("more_after_a_partial", 2, format),
      testlib("more_after_no_marks", 2, format),
      testlib("white_space_after_the_answer", 0, "ok "),
      testlib("more_after_a_fault", 1, wrong),
      testlib("problem_missing", 3, fail),
      testlib("problem_a_directory", 3, fail),
      testlib("problem_two_numbers", 3, fail),
      testlib("problem_five_numbers", 3, fail),
      testlib("problem_word", 3, fail),
      testlib("problem_binary", 3, fail),
      testlib("jury_missing", 3, fail),
      testlib("jury_a_directory", 3, fail),
      testlib("jury_too_short", 3, fail),
      testlib("jury_binary", 3, fail),
      testlib("jury_illegal", 3, fail),
      testlib("jury_unsolved", 3, fail),
      testlib("beats_the_jury", 3, fail),
      testlib("beats_the_jury_on_the_amounts_alone", 3, fail),
      testlib("output_missing", 2, format),
      testlib("output_a_directory", 2, format),
      testlib_report("accepted", 0),
      testlib_report("partial", 7, "7 "),
      testlib_report("no_marks", 7, "0 "),
      testlib_report("no_pile_is_empty", 1),
      testlib_report("too_short", 2),
      testlib_report("more_after_the_answer", 2),
      testlib_report("jury_unsolved", 3),
      testlib_appes("accepted", 0, "outcome = \"accepted\""),
      testlib_appes("partial", 7, "outcome = \"points\" points = \"7.0\"", "7 "),
      testlib_appes("no_marks", 7, "outcome = \"points\" points = \"0.0\"", "0 "),
      testlib_appes("not_in_the_range", 1, "outcome = \"wrong-answer\""),
      testlib_appes("too_short", 2, "outcome = \"presentation-error\""),
      testlib_appes("more_after_a_partial", 2, "outcome = \"presentation-error\""),
      testlib_appes("beats_the_jury", 3, "outcome = \"fail\""),
      // a report that cannot be written is a judge failure, told instead of the verdict
      {"accepted", plus(testlib_args, {"none/rep"}), 3, "", "FAIL Can not write to the result file\n", {}},
      {"no_pile_is_empty", plus(testlib_args, {"none/rep", "-appes"}), 3, "", "FAIL Can not write to the result file\n", {}},
  };
  const char* usage = "FAIL usage: pilejudge --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\n";
  rows.push_back({"accepted", {"in", "out"}, 3, "", usage, {}});
  rows.push_back({"accepted", {"in", "out", "ans", "rep", "-x"}, 3, "", usage, {}});
  rows.push_back({"accepted", {"in", "out", "ans", "rep", "-appes", "x"}, 3, "", usage, {}});
  rows.push_back({"accepted", {"in", "out", "ans", "rep", "-Appes"}, 3, "", usage, {}});  // only -appes or -APPES
  return rows;
}

// kattis: the status; the message in judgemessage.txt and, but for a judge
// failure, teammessage.txt; a judge failure's message on standard error too.
Row kattis(const char* check, int status, std::vector<std::string> flags = {}, const char* score = nullptr) {
  std::string text = message(find(check), false);
  // Rejected though solved (no "scoring"): the message says why.
  if (status == 43 && (text.starts_with("O.K.!") || text.starts_with("valid but worth"))) text += "; accepted only with 10 of 10";
  text = lf(text);
  Row row{check, plus(kattis_args, flags), status, "", "", {{"fb/judgemessage.txt", text}}};
  if (status == 1)
    row.err = text;
  else
    row.made["fb/teammessage.txt"] = text;
  if (score) row.made["fb/score.txt"] = score;
  return row;
}

std::vector<Row> kattis_rows() {
  const std::vector<std::string> scoring{"scoring"};
  std::vector<Row> rows = {
      kattis("accepted", 42),
      kattis("accepted", 42, scoring, "10\n"),
      kattis("accepted", 42, {"case_sensitive", "scoring", "float_tolerance", "1e-6"}, "10\n"),
      kattis("accepted_below_the_reference", 42),
      kattis("empty_pile_solved_by_no_move", 42),
      kattis("partial", 43),
      kattis("partial", 42, scoring, "7\n"),  // a scored problem accepts part of the marks
      kattis("one_point", 42, scoring, "1\n"),
      kattis("no_marks", 43),
      kattis("no_marks", 42, scoring, "0\n"),  // and none of them, for a solved answer
      kattis("amounts_alone", 42, scoring, "10\n"),
      kattis("amounts_alone_partial", 42, scoring, "7\n"),
      kattis("amounts_alone_no_marks", 42, scoring, "0\n"),
      kattis("amounts_alone_no_marks", 43),
      kattis("amounts_and_the_end_of_the_data", 42, scoring, "7\n"),
      kattis("not_in_the_range", 43),
      kattis("equal_piles", 43),
      kattis("source_less", 43),
      kattis("too_early", 43),
      kattis("no_pile_is_empty", 43, scoring),
      kattis("no_moves", 43),
      kattis("too_short", 43),
      kattis("empty_output", 43),
      kattis("binary_output", 43, scoring),
      kattis("words", 43),
      kattis("word_in_a_move", 43, scoring),
      kattis("more_after_the_answer", 43),
      kattis("more_after_the_answer", 43, scoring),
      kattis("more_after_a_partial", 43, scoring),
      kattis("more_after_no_marks", 43, scoring),
      kattis("white_space_after_the_answer", 42, scoring, "10\n"),
      kattis("more_after_a_fault", 43),
      kattis("problem_missing", 1),
      kattis("problem_a_directory", 1),
      kattis("problem_two_numbers", 1),
      kattis("problem_five_numbers", 1),
      kattis("problem_word", 1),
      kattis("problem_binary", 1),
      kattis("jury_missing", 1),
      kattis("jury_a_directory", 1),
      kattis("jury_too_short", 1),
      kattis("jury_binary", 1),
      kattis("jury_illegal", 1),
      kattis("jury_unsolved", 1, scoring),
      kattis("beats_the_jury", 1),
      kattis("beats_the_jury_on_the_amounts_alone", 1),
      // a feedback directory that is not there, or is a file
      {"accepted", {"in", "ans", "none"}, 1, "", "none cannot be written\n", {}},
      {"accepted", {"in", "ans", "in"}, 1, "", "in cannot be written\n", {}},
      {"accepted",
       {"in", "ans"},
       1,
       "",
       "usage: pilejudge --checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\n",
       {}},
  };
  return rows;
}

// cms: the status, the score alone on standard output (none for a judge
// failure) and the message on standard error.
Row cms(const char* check, int status, const std::string& score, const std::vector<std::string>& more_args = {}) {
  return {check, plus(cms_args, more_args), status, score, lf(message(find(check), false)), {}};
}

std::vector<Row> cms_rows() {
  return {
      cms("accepted", 0, "1.0\n"),
      cms("accepted_below_the_reference", 0, "1.0\n"),
      cms("empty_pile_solved_by_no_move", 0, "1.0\n"),
      cms("partial", 0, "0.7\n"),
      cms("one_point", 0, "0.1\n"),
      cms("no_marks", 0, "0.0\n"),
      cms("amounts_alone", 0, "1.0\n"),
      cms("amounts_alone_partial", 0, "0.7\n"),
      cms("amounts_alone_no_marks", 0, "0.0\n"),
      cms("amounts_and_the_end_of_the_data", 0, "0.7\n"),
      cms("not_in_the_range", 0, "0.0\n"),
      cms("equal_piles", 0, "0.0\n"),
      cms("source_less", 0, "0.0\n"),
      cms("too_early", 0, "0.0\n"),
      cms("no_pile_is_empty", 0, "0.0\n"),
      cms("no_moves", 0, "0.0\n"),
      cms("too_short", 0, "0.0\n"),
      cms("empty_output", 0, "0.0\n"),
      cms("binary_output", 0, "0.0\n"),
      cms("words", 0, "0.0\n"),
      cms("word_in_a_move", 0, "0.0\n"),
      cms("more_after_the_answer", 0, "0.0\n"),
      cms("more_after_a_partial", 0, "0.0\n"),
      cms("more_after_no_marks", 0, "0.0\n"),
      cms("white_space_after_the_answer", 0, "1.0\n"),
      cms("more_after_a_fault", 0, "0.0\n"),
      cms("problem_missing", 1, ""),
      cms("problem_a_directory", 1, ""),
      cms("problem_two_numbers", 1, ""),
      cms("problem_five_numbers", 1, ""),
      cms("problem_word", 1, ""),
      cms("problem_binary", 1, ""),
      cms("jury_missing", 1, ""),
      cms("jury_a_directory", 1, ""),
      cms("jury_too_short", 1, ""),
      cms("jury_binary", 1, ""),
      cms("jury_illegal", 1, ""),
      cms("jury_unsolved", 1, ""),
      cms("beats_the_jury", 1, ""),
      cms("beats_the_jury_on_the_amounts_alone", 1, ""),
      cms("output_missing", 0, "0.0\n"),
      cms("output_a_directory", 0, "0.0\n"),
      // the further argument of BatchAndOutput, and any other, as CMS passes them
      cms("partial", 0, "0.7\n", {"batch"}),
      cms("amounts_alone", 0, "1.0\n", {"outputonly"}),
      cms("too_short", 0, "0.0\n", {"x", "y"}),
      {"accepted", {"in", "ans"}, 1, "", "usage: pilejudge --checker cms INPUT ANSWER OUTPUT [ARGS...]\n", {}},
      {"accepted", {}, 1, "", "usage: pilejudge --checker cms INPUT ANSWER OUTPUT [ARGS...]\n", {}},
  };
}

std::string show(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += " " + a;
  return s;
}

// Runs the rows through command; kattis passes the contestant's output on
// standard input, the others get another answer there, which they must
// leave unread.
void expect_rows(const std::vector<Row>& rows, const std::vector<std::string>& command, bool kattis) {
  for (const Row& row : rows) {
    const Check& c = find(row.check);
    SCOPED_TRACE(std::string(c.name) + ":" + show(row.args));
    Files files = c.files;
    std::string in = three;
    if (kattis) {
      if (files.count("out") == 0) {
        ADD_FAILURE() << "standard input is always there: no kattis row for a missing output";
        continue;
      }
      in = files["out"];
      files.erase("out");
      files["fb/"] = "";
    }
    std::vector<std::string> args(command.begin() + 1, command.end());
    args.insert(args.end(), row.args.begin(), row.args.end());
    Result r = run(command[0], args, files, in);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.out, row.out);
    EXPECT_EQ(r.err, row.err);
    if (!kattis) {
      EXPECT_EQ(r.in_read, 0);
    } else if (row.status != 1 && !in.empty()) {
      EXPECT_GT(r.in_read, 0);  // the answer judged came from there
    }
    Files after = regular(files);  // the files as given, and the protocol's own
    after.insert(row.made.begin(), row.made.end());
    EXPECT_EQ(r.files, after);
  }
}

}  // namespace

namespace pilejudge_tables {

void testlib(const std::vector<std::string>& command) { expect_rows(testlib_rows(), command, false); }
void kattis(const std::vector<std::string>& command) { expect_rows(kattis_rows(), command, true); }
void cms(const std::vector<std::string>& command) { expect_rows(cms_rows(), command, false); }

}  // namespace pilejudge_tables
