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

// One check: the problem "in", the jury's answer "ans" and the contestant's
// output "out" (no entry: no such file; "name/": a directory), and the
// judge's verdict line, with OUT for the name of the contestant's output.
struct Check {
  const char* name;
  Files files;
  std::string message;
};

const Check checks[] = {
    {"accepted", {{"in", problem}, {"ans", three}, {"out", three}}, "O.K.! result = 10"},
    {"accepted_below_the_reference", {{"in", problem}, {"ans", two}, {"out", two}}, "O.K.! result = 10"},
    {"empty_pile_solved_by_no_move", {{"in", "3 0 8 3"}, {"ans", "0"}, {"out", "0\n"}}, "O.K.! result = 10"},
    {"partial", {{"in", reference_2}, {"ans", two}, {"out", three}}, "O.K.! result = 7"},
    // piles 1 and 2 of 2 1 0 pass 2 and 1 back and forth: 8 moves where none are needed, for reference 3
    {"one_point",
     {{"in", "2 1 0 3"}, {"ans", "0"}, {"out", "8\n1 2\n2 1\n1 2\n2 1\n1 2\n2 1\n1 2\n2 1\n"}},
     "O.K.! result = 1"},
    {"no_marks", {{"in", reference_1}, {"ans", two}, {"out", four}}, "O.K.! result = 0"},
    // each fault of the replay, and an answer that leaves every pile full
    {"not_in_the_range", {{"in", problem}, {"ans", three}, {"out", "1\n1 4\n"}}, "not in the range"},
    {"equal_piles", {{"in", problem}, {"ans", three}, {"out", "1\n2 2\n"}}, "move: 1 not possible to do"},
    {"source_less", {{"in", problem}, {"ans", three}, {"out", "2\n2 1\n1 3\n"}}, "move 2 is not possible to do"},
    {"too_early",
     {{"in", problem}, {"ans", three}, {"out", "4\n2 1\n1 2\n1 2\n3 1\n"}},
     "move 3 is too early finishing"},
    {"no_pile_is_empty", {{"in", problem}, {"ans", three}, {"out", "1\n2 1\n"}}, "no pile is empty"},
    {"no_moves", {{"in", problem}, {"ans", three}, {"out", "0\n"}}, "no pile is empty"},
    // not in the answer format
    {"too_short", {{"in", problem}, {"ans", three}, {"out", "3\n2 1\n3 1\n"}}, "OUT is too short"},
    {"empty_output", {{"in", problem}, {"ans", three}, {"out", ""}}, "OUT is too short"},
    {"binary_output", {{"in", problem}, {"ans", three}, {"out", binary}}, "OUT is too short"},
    // the jury's files are wrong
    {"problem_missing", {{"ans", three}, {"out", three}}, "in cannot be read"},
    {"problem_a_directory", {{"in/", ""}, {"ans", three}, {"out", three}}, "in cannot be read"},
    {"problem_three_numbers",
     {{"in", "3 5 8"}, {"ans", three}, {"out", three}},
     "in does not hold three amounts and a reference count"},
    {"problem_binary",
     {{"in", binary}, {"ans", three}, {"out", three}},
     "in does not hold three amounts and a reference count"},
    {"jury_missing", {{"in", problem}, {"out", three}}, "jury answer: ans does not exist"},
    {"jury_a_directory", {{"in", problem}, {"ans/", ""}, {"out", three}}, "jury answer: ans does not exist"},
    {"jury_too_short", {{"in", problem}, {"ans", "3\n2 1\n"}, {"out", three}}, "jury answer: ans is too short"},
    {"jury_binary", {{"in", problem}, {"ans", binary}, {"out", three}}, "jury answer: ans is too short"},
    {"jury_illegal",
     {{"in", problem}, {"ans", "1\n1 2\n"}, {"out", three}},
     "jury answer: move 1 is not possible to do"},
    {"jury_unsolved", {{"in", problem}, {"ans", "1\n2 1\n"}, {"out", three}}, "jury answer: no pile is empty"},
    {"beats_the_jury",
     {{"in", problem}, {"ans", three}, {"out", two}},
     "jury answer: 3 moves, but OUT solves it in 2: O.K.! result = 10"},
    // the contestant's output is not there (for the protocols that name it):
    // not in the format
    {"output_missing", {{"in", problem}, {"ans", three}}, "out cannot be read"},
    {"output_a_directory", {{"in", problem}, {"ans", three}, {"out/", ""}}, "out cannot be read"},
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

std::string with_name(std::string message, const std::string& output) {
  std::size_t at = message.find("OUT");
  if (at != std::string::npos) message.replace(at, 3, output);
  return message;
}

// Every line the protocols write ends in CR LF.
std::string crlf(const std::string& line) { return line + "\r\n"; }

const std::vector<std::string> testlib_args{"in", "out", "ans"};
const std::vector<std::string> kattis_args{"in", "ans", "fb"};
const std::vector<std::string> cms_args{"in", "ans", "out"};

std::vector<std::string> plus(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// testlib: the status, and the message after the prefix on standard error.
Row testlib(const char* check, int status, const std::string& prefix) {
  return {check, testlib_args, status, "", crlf(prefix + with_name(find(check).message, "out")), {}};
}

// The same with a report file, which gets the message without the verdict's
// word, the points before a partial result's, and no line end.
Row testlib_report(const char* check, int status, const std::string& prefix, const std::string& points = "") {
  std::string message = with_name(find(check).message, "out");
  return {check, plus(testlib_args, {"rep"}), status, "", crlf(prefix + points + message), {{"rep", points + message}}};
}

// The same with the report as XML.
Row testlib_appes(const char* check, int status, const std::string& prefix, const std::string& result) {
  std::string message = with_name(find(check).message, "out");
  return {check,
          plus(testlib_args, {"rep", "-appes"}),
          status,
          "",
          crlf(prefix + message),
          {{"rep",
            "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result " + result + ">" + message + "</result>\r\n"}}};
}

std::vector<Row> testlib_rows() {
  std::vector<Row> rows = {
      testlib("accepted", 0, "ok "),
      testlib("accepted_below_the_reference", 0, "ok "),
      testlib("empty_pile_solved_by_no_move", 0, "ok "),
      testlib("partial", 7, "points 7 "),
      testlib("one_point", 7, "points 1 "),
      testlib("no_marks", 1, "wrong answer "),
      testlib("not_in_the_range", 1, "wrong answer "),
      testlib("equal_piles", 1, "wrong answer "),
      testlib("source_less", 1, "wrong answer "),
      testlib("too_early", 1, "wrong answer "),
      testlib("no_pile_is_empty", 1, "wrong answer "),
      testlib("no_moves", 1, "wrong answer "),
      testlib("too_short", 2, "wrong output format "),
      testlib("empty_output", 2, "wrong output format "),
      testlib("binary_output", 2, "wrong output format "),
      testlib("problem_missing", 3, "FAIL "),
      testlib("problem_a_directory", 3, "FAIL "),
      testlib("problem_three_numbers", 3, "FAIL "),
      testlib("problem_binary", 3, "FAIL "),
      testlib("jury_missing", 3, "FAIL "),
      testlib("jury_a_directory", 3, "FAIL "),
      testlib("jury_too_short", 3, "FAIL "),
      testlib("jury_binary", 3, "FAIL "),
      testlib("jury_illegal", 3, "FAIL "),
      testlib("jury_unsolved", 3, "FAIL "),
      testlib("beats_the_jury", 3, "FAIL "),
      testlib("output_missing", 2, "wrong output format "),
      testlib("output_a_directory", 2, "wrong output format "),
      testlib_report("accepted", 0, "ok "),
      testlib_report("partial", 7, "points ", "7 "),
      testlib_report("no_pile_is_empty", 1, "wrong answer "),
      testlib_report("too_short", 2, "wrong output format "),
      testlib_report("jury_unsolved", 3, "FAIL "),
      testlib_appes("accepted", 0, "ok ", "outcome = \"accepted\""),
      testlib_appes("partial", 7, "points 7 ", "outcome = \"points\" points = \"7\""),
      testlib_appes("no_marks", 1, "wrong answer ", "outcome = \"wrong-answer\""),
      testlib_appes("too_short", 2, "wrong output format ", "outcome = \"presentation-error\""),
      testlib_appes("beats_the_jury", 3, "FAIL ", "outcome = \"fail\""),
      // a report that cannot be written is a judge failure, told instead of the verdict
      {"accepted", plus(testlib_args, {"none/rep"}), 3, "", "FAIL none/rep cannot be written\r\n", {}},
      {"no_pile_is_empty", plus(testlib_args, {"none/rep", "-appes"}), 3, "", "FAIL none/rep cannot be written\r\n", {}},
  };
  const char* usage = "FAIL usage: pilejudge --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\r\n";
  rows.push_back({"accepted", {"in", "out"}, 3, "", usage, {}});
  rows.push_back({"accepted", {"in", "out", "ans", "rep", "-x"}, 3, "", usage, {}});
  rows.push_back({"accepted", {"in", "out", "ans", "rep", "-appes", "x"}, 3, "", usage, {}});
  rows.push_back({"accepted", {"in", "out", "ans", "rep", "-Appes"}, 3, "", usage, {}});  // only -appes or -APPES
  return rows;
}

// kattis: the status; the message in judgemessage.txt and, but for a judge
// failure, teammessage.txt; a judge failure's message on standard error too.
Row kattis(const char* check, int status, std::vector<std::string> flags = {}, const char* score = nullptr) {
  std::string message = crlf(with_name(find(check).message, "standard input"));
  Row row{check, plus(kattis_args, flags), status, "", "", {{"fb/judgemessage.txt", message}}};
  if (status == 1)
    row.err = message;
  else
    row.made["fb/teammessage.txt"] = message;
  if (score) row.made["fb/score.txt"] = score;
  return row;
}

std::vector<Row> kattis_rows() {
  const std::vector<std::string> scoring{"scoring"};
  std::vector<Row> rows = {
      kattis("accepted", 42),
      kattis("accepted", 42, scoring, "10\r\n"),
      kattis("accepted", 42, {"case_sensitive", "scoring", "float_tolerance", "1e-6"}, "10\r\n"),
      kattis("accepted_below_the_reference", 42),
      kattis("empty_pile_solved_by_no_move", 42),
      kattis("partial", 43),
      kattis("partial", 42, scoring, "7\r\n"),  // a scored problem accepts part of the marks
      kattis("one_point", 42, scoring, "1\r\n"),
      kattis("no_marks", 43),
      kattis("no_marks", 43, scoring),
      kattis("not_in_the_range", 43),
      kattis("equal_piles", 43),
      kattis("source_less", 43),
      kattis("too_early", 43),
      kattis("no_pile_is_empty", 43, scoring),
      kattis("no_moves", 43),
      kattis("too_short", 43),
      kattis("empty_output", 43),
      kattis("binary_output", 43, scoring),
      kattis("problem_missing", 1),
      kattis("problem_a_directory", 1),
      kattis("problem_three_numbers", 1),
      kattis("problem_binary", 1),
      kattis("jury_missing", 1),
      kattis("jury_a_directory", 1),
      kattis("jury_too_short", 1),
      kattis("jury_binary", 1),
      kattis("jury_illegal", 1),
      kattis("jury_unsolved", 1, scoring),
      kattis("beats_the_jury", 1),
      // a feedback directory that is not there, or is a file
      {"accepted", {"in", "ans", "none"}, 1, "", "none cannot be written\r\n", {}},
      {"accepted", {"in", "ans", "in"}, 1, "", "in cannot be written\r\n", {}},
      {"accepted",
       {"in", "ans"},
       1,
       "",
       "usage: pilejudge --checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\r\n",
       {}},
  };
  return rows;
}

// cms: the status, the score alone on standard output (none for a judge
// failure) and the message on standard error.
Row cms(const char* check, int status, const std::string& score) {
  return {check, cms_args, status, score, crlf(with_name(find(check).message, "out")), {}};
}

std::vector<Row> cms_rows() {
  return {
      cms("accepted", 0, "1.0\r\n"),
      cms("accepted_below_the_reference", 0, "1.0\r\n"),
      cms("empty_pile_solved_by_no_move", 0, "1.0\r\n"),
      cms("partial", 0, "0.7\r\n"),
      cms("one_point", 0, "0.1\r\n"),
      cms("no_marks", 0, "0.0\r\n"),
      cms("not_in_the_range", 0, "0.0\r\n"),
      cms("equal_piles", 0, "0.0\r\n"),
      cms("source_less", 0, "0.0\r\n"),
      cms("too_early", 0, "0.0\r\n"),
      cms("no_pile_is_empty", 0, "0.0\r\n"),
      cms("no_moves", 0, "0.0\r\n"),
      cms("too_short", 0, "0.0\r\n"),
      cms("empty_output", 0, "0.0\r\n"),
      cms("binary_output", 0, "0.0\r\n"),
      cms("problem_missing", 1, ""),
      cms("problem_a_directory", 1, ""),
      cms("problem_three_numbers", 1, ""),
      cms("problem_binary", 1, ""),
      cms("jury_missing", 1, ""),
      cms("jury_a_directory", 1, ""),
      cms("jury_too_short", 1, ""),
      cms("jury_binary", 1, ""),
      cms("jury_illegal", 1, ""),
      cms("jury_unsolved", 1, ""),
      cms("beats_the_jury", 1, ""),
      cms("output_missing", 0, "0.0\r\n"),
      cms("output_a_directory", 0, "0.0\r\n"),
      {"accepted", plus(cms_args, {"x"}), 1, "", "usage: pilejudge --checker cms INPUT ANSWER OUTPUT\r\n", {}},
      {"accepted", {}, 1, "", "usage: pilejudge --checker cms INPUT ANSWER OUTPUT\r\n", {}},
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
