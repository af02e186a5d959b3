#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "blackbox.h"
#include "checker_tables.h"

namespace {

struct Case {
  const char* name;
  Files files;                    // the directory's content; no entry means no such file
  std::vector<std::string> args;  // the command line after the program
  std::string out;                // standard output, byte for byte
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The program writes every line end as CR LF; expectations are written with LF.
std::string crlf(const std::string& s) {
  std::string r;
  for (char c : s) {
    if (c == '\n') r += '\r';
    r += c;
  }
  return r;
}

void expect_judged(const Files& files, const std::vector<std::string>& args, const std::string& out) {
  if (!names_possible(files)) GTEST_SKIP() << "a file name this system does not allow";
  Result r = run(PILEJUDGE, args, files);
  EXPECT_EQ(r.out, out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.in_read, 0);
  EXPECT_EQ(r.files, regular(files));  // the program writes no file
}

// The usual run: problem file "p", answer file "a".
Case judged(const char* name, const std::string& problem, const std::string& answer, const std::string& out) {
  return {name, {{"p", problem}, {"a", answer}}, {"p", "a"}, crlf(out)};
}

// The count n, then the given number of moves that are all legal on the
// amounts 2 1 0: piles 1 and 2 pass 2 and 1 back and forth, so no source is
// ever emptied.
std::string seesaw(int n, int moves) {
  std::string s = std::to_string(n) + "\n";
  for (int k = 0; k < moves; ++k) s += k % 2 ? "2 1\n" : "1 2\n";
  return s;
}

// A whole answer of n such moves; a count of 0 or less has none.
std::string seesaw(int n) { return seesaw(n, n); }

const std::string example = "3 5 8 3";
const std::string example_moves = "3\n2 1\n3 1\n2 3\n";
const std::string example_head = "p\n3 5 8 3\na\nprep=3 n=";

class Judges : public testing::TestWithParam<Case> {};

TEST_P(Judges, WritesTheVerdict) { expect_judged(GetParam().files, GetParam().args, GetParam().out); }

const std::vector<Case> runs = {
        judged("example", example, example_moves, example_head + "3\nO.K.!\nresult = 10\n"),
        judged("example_reference_2", "3 5 8 2", example_moves, "p\n3 5 8 2\na\nprep=2 n=3\nO.K.!\nresult = 7\n"),
        judged("text_mode", "3\r\n5\r\n8\r\n3\x1a 9", "3\r\n2 1\r\n3 1\r\n2 3\r\n",
               example_head + "3\nO.K.!\nresult = 10\n"),
        judged("extra_pairs_never_read", example, example_moves + "1 1 x", example_head + "3\nO.K.!\nresult = 10\n"),
        // the moves must leave a pile empty; a problem with an empty pile is solved by none
        judged("last_move_leaves_every_pile_full", example, "1 2 1", example_head + "1\nno pile is empty\n"),
        judged("empty_pile_solved_by_no_move", "3 0 8 3", "0", "p\n3 0 8 3\na\nprep=3 n=0\nO.K.!\nresult = 10\n"),
        judged("empty_pile_stays_empty", "3 5 0 3", "1 2 1", "p\n3 5 0 3\na\nprep=3 n=1\nO.K.!\nresult = 10\n"),
        // 0 - (-2) refills pile 1 and doubles pile 2 to -4: the amounts after the last move count
        judged("negative_target_refills_the_empty_pile", "0 -2 5 3", "1 1 2",
               "p\n0 -2 5 3\na\nprep=3 n=1\nno pile is empty\n"),

        // command line: exactly two arguments, otherwise nothing at all
        Case{"no_arguments", {{"p", example}, {"a", example_moves}}, {}, ""},
        Case{"one_argument", {{"p", example}, {"a", example_moves}}, {"p"}, ""},
        Case{"three_arguments", {{"p", example}, {"a", example_moves}}, {"p", "a", "a"}, ""},
        Case{"only_the_answer", {{"p", example}, {"a", example_moves}}, {"a"}, ""},
        // a path may begin with "-", and after "--" with anything
        Case{"paths_beginning_with_a_dash", {{"-p", "2 1 0 1"}, {"-h", "1 1 2"}}, {"-p", "-h"},
             crlf("-p\n2 1 0 1\n-h\nprep=1 n=1\nO.K.!\nresult = 10\n")},
        Case{"paths_after_double_dash", {{"--p", "2 1 0 1"}, {"--", "1 1 2"}}, {"--", "--p", "--"},
             crlf("--p\n2 1 0 1\n--\nprep=1 n=1\nO.K.!\nresult = 10\n")},
        Case{"double_dash_between_the_paths", {{"p", "2 1 0 1"}, {"--status", "1 1 2"}}, {"p", "--", "--status"},
             crlf("p\n2 1 0 1\n--status\nprep=1 n=1\nO.K.!\nresult = 10\n")},
        Case{"one_path_after_double_dash", {{"p", example}, {"a", example_moves}}, {"--", "p"}, ""},
        Case{"paths_as_received",
             {{"sub/", ""}, {"sub/p", "2 1 0 1"}, {"a\nb", "1 1 2"}},
             {"sub/p", "a\nb"},
             "sub/p\r\n2 1 0 1\r\na\r\nb\r\nprep=1 n=1\r\nO.K.!\r\nresult = 10\r\n"},

        // problem file
        Case{"problem_missing", {{"a", example_moves}}, {"p", "a"}, "p\r\n"},
        Case{"problem_is_a_directory", {{"p/", ""}, {"a", example_moves}}, {"p", "a"}, "p\r\n"},
        judged("problem_number_then_letters", "12abc 4 5 6", "1 1 2", "p\n12 0 0 0\na\nprep=0 n=1\nO.K.!\nresult = 0\n"),
        judged("problem_empty", "", "0", "p\n0 0 0 0\na\nprep=0 n=0\nO.K.!\nresult = 10\n"),
        judged("problem_short", "7 8", "0", "p\n7 8 0 0\na\nprep=0 n=0\nO.K.!\nresult = 10\n"),
        judged("negative_amounts_used_as_read", "-3 -5 0 1", "1 1 2", "p\n-3 -5 0 1\na\nprep=1 n=1\nO.K.!\nresult = 10\n"),

        // answer file that does not open
        Case{"answer_missing", {{"p", example}}, {"p", "a"}, crlf("p\n3 5 8 3\na\na does not exist\n")},
        Case{"answer_is_a_directory", {{"p", example}, {"a/", ""}}, {"p", "a"},
             crlf("p\n3 5 8 3\na\na does not exist\n")},

        // count: one that cannot be read leaves nothing to judge; 0 or less reads no moves
        judged("answer_empty", example, "", example_head + "0\na is too short\n"),
        judged("answer_only_white_space", example, " \r\n\t", example_head + "0\na is too short\n"),
        judged("count_not_a_number", example, "x 3 2 1 3 1 2 3", example_head + "0\na is too short\n"),
        judged("count_only_a_sign", example, "-", example_head + "0\na is too short\n"),
        judged("count_zero_moves_never_read", example, "0 2 2 x", example_head + "0\nno pile is empty\n"),
        judged("count_negative", example, "-2 1 1", example_head + "-2\nno pile is empty\n"),
        judged("count_negative_on_an_empty_pile", "3 5 0 3", "-2 1 1", "p\n3 5 0 3\na\nprep=3 n=-2\nO.K.!\nresult = 10\n"),
        judged("count_low_16_bits", example, "65537 2 1", example_head + "1\nno pile is empty\n"),
        judged("count_32768_is_negative", example, "32768 2 2", example_head + "-32768\nno pile is empty\n"),

        // short answer: every move is read before any is replayed
        judged("pair_missing", example, "3 2 1 3 1", example_head + "3\na is too short\n"),
        judged("target_missing", example, "3 2 1 3 1 2", example_head + "3\na is too short\n"),
        judged("pair_malformed", example, "3 2 1 3 x 2 3", example_head + "3\na is too short\n"),
        judged("hex_prefix_without_digit", example, "1 0x 1", example_head + "1\na is too short\n"),
        judged("data_ends_at_ctrl_z", example, "3\r\n2 1\r\n3 1\r\n\x1a 2 3", example_head + "3\na is too short\n"),
        judged("short_wins_over_illegal_move", example, "3 2 2 4 4 1", example_head + "3\na is too short\n"),

        // pile numbers
        judged("pile_outside_no_move_number", example, "2 2 1 0 1", example_head + "2\nnot in the range\n"),
        judged("pile_4", example, "1 1 4", example_head + "1\nnot in the range\n"),
        judged("pile_negative", example, "1 -1 2", example_head + "1\nnot in the range\n"),
        judged("pile_spellings", example, "3 0x2 01 +3 1 2 03", example_head + "3\nO.K.!\nresult = 10\n"),
        judged("pile_010_is_eight", example, "1 010 1", example_head + "1\nnot in the range\n"),
        judged("pile_08_is_two_tokens", example, "1 08", example_head + "1\nnot in the range\n"),
        judged("pile_low_16_bits", example, "1 65538 65537", example_head + "1\nno pile is empty\n"),

        // the tests of one move, in order: range, equal piles, difference, emptied source
        judged("range_before_equal", example, "1 4 4", example_head + "1\nnot in the range\n"),
        judged("equal_piles", example, "2 2 1 2 2", example_head + "2\nmove: 2 not possible to do\n"),
        judged("equal_piles_as_last_move", example, "1 3 3", example_head + "1\nmove: 1 not possible to do\n"),
        judged("source_less", example, "2 2 1 2 3", example_head + "2\nmove 2 is not possible to do\n"),
        judged("source_equal_last", "4 4 1 3", "1 1 2", "p\n4 4 1 3\na\nprep=3 n=1\nO.K.!\nresult = 10\n"),
        judged("source_equal_too_early", "4 4 1 3", "2 1 2 3 1",
               "p\n4 4 1 3\na\nprep=3 n=2\nmove 1 is too early finishing\n"),
        judged("first_refusal_wins", "4 4 1 3", "3 1 2 9 9 2 2",
               "p\n4 4 1 3\na\nprep=3 n=3\nmove 1 is too early finishing\n"),
        judged("empty_target_keeps_source", "5 0 0 3", "2 1 2 1 2", "p\n5 0 0 3\na\nprep=3 n=2\nO.K.!\nresult = 10\n"),
        judged("empty_onto_empty_empties", "0 0 7 3", "2 1 2 3 1", "p\n0 0 7 3\na\nprep=3 n=2\nmove 1 is too early finishing\n"),

        // 32-bit amounts: read, echoed, subtracted and doubled with wrap-around
        judged("limits_echoed", "-2147483648 2147483647 -1 -32768", "0",
               "p\n-2147483648 2147483647 -1 -32768\na\nprep=-32768 n=0\nno pile is empty\n"),
        judged("amount_tokens_wrap", "4294967297 -4294967294 3 4294967295", "0",
               "p\n1 2 3 -1\na\nprep=-1 n=0\nno pile is empty\n"),
        judged("largest_equal_amounts", "2147483647 2147483647 0 1", "1 1 2",
               "p\n2147483647 2147483647 0 1\na\nprep=1 n=1\nO.K.!\nresult = 10\n"),
        // 2147483647 - (-1) leaves 32 bits and comes out negative
        judged("difference_wraps_negative", "2147483647 -1 0 3", "1 1 2",
               "p\n2147483647 -1 0 3\na\nprep=3 n=1\nmove 1 is not possible to do\n"),
        // -2147483648 - 1 comes out as 2147483647: the smaller pile may give
        judged("difference_wraps_positive", "-2147483648 1 0 3", "2 1 2 1 2",
               "p\n-2147483648 1 0 3\na\nprep=3 n=2\nO.K.!\nresult = 10\n"),
        // pile 2 doubles to -2147483648, which cannot give to the empty pile 3
        judged("doubling_wraps_negative", "2147483647 1073741824 0 3", "2 1 2 2 3",
               "p\n2147483647 1073741824 0 3\na\nprep=3 n=2\nmove 2 is not possible to do\n"),
        // pile 2 doubles from -2147483648 to 0; only the source is tested for empty
        judged("doubling_wraps_to_zero", "-1 -2147483648 1 3", "2 1 2 3 2",
               "p\n-1 -2147483648 1 3\na\nprep=3 n=2\nO.K.!\nresult = 10\n"),

        // the largest count: every move is held, read and replayed
        judged("largest_count_last_move_refused", "2 1 0 3", seesaw(32767, 32766) + "1 1\n",
               "p\n2 1 0 3\na\nprep=3 n=32767\nmove: 32767 not possible to do\n"),
        judged("largest_count_one_pair_short", "2 1 0 3", seesaw(32767, 32766),
               "p\n2 1 0 3\na\nprep=3 n=32767\na is too short\n"),
};

std::string case_name(const testing::TestParamInfo<Case>& p) { return p.param.name; }

INSTANTIATE_TEST_SUITE_P(Runs, Judges, testing::ValuesIn(runs), case_name);

struct Score {
  int max, n, score;
};

void PrintTo(const Score& s, std::ostream* os) { *os << "max " << s.max << ", n " << s.n; }

class Scores : public testing::TestWithParam<Score> {};

TEST_P(Scores, ComparesTheCountWithTheReference) {
  auto [max, n, score] = GetParam();
  std::string problem = "2 1 0 " + std::to_string(max);
  expect_judged({{"p", problem}, {"a", seesaw(n)}}, {"p", "a"},
                crlf("p\n" + problem + "\na\nprep=" + std::to_string(max) + " n=" + std::to_string(n) +
                     "\nO.K.!\nresult = " + std::to_string(score) + "\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scores,
    testing::Values(
        Score{10, 0, 10}, Score{10, 10, 10}, Score{10, 11, 9}, Score{10, 12, 9}, Score{10, 13, 8},
        Score{10, 14, 8}, Score{10, 15, 7}, Score{10, 20, 5}, Score{10, 28, 1}, Score{10, 29, 0},
        Score{10, 30, 0}, Score{10, 31, 0},
        Score{7, 7, 10}, Score{7, 8, 9}, Score{7, 9, 8}, Score{7, 10, 7}, Score{7, 14, 5}, Score{7, 19, 1},
        Score{7, 20, 0}, Score{7, 21, 0}, Score{7, 22, 0},
        Score{3, 1, 10}, Score{3, 3, 10}, Score{3, 4, 8}, Score{3, 5, 6}, Score{3, 6, 5}, Score{3, 7, 3},
        Score{3, 8, 1}, Score{3, 9, 0}, Score{3, 10, 0},
        Score{1, 0, 10}, Score{1, 1, 10}, Score{1, 2, 5}, Score{1, 3, 0}, Score{1, 4, 0},
        Score{0, -1, 10}, Score{0, 0, 10}, Score{0, 1, 0}, Score{0, 2, 0},
        Score{-5, -6, 10}, Score{-5, -5, 10}, Score{-5, -4, 0}, Score{-5, 0, 0}, Score{-5, 1, 0}));

// The triple of the reference count is compared in full: it wraps neither
// for large counts nor for very negative ones, so no score leaves 0..10.
INSTANTIATE_TEST_SUITE_P(
    FullWidthTriple, Scores,
    testing::Values(Score{30000, 32767, 9}, Score{32767, 32767, 10}, Score{10922, 32767, 0},
                    Score{-11000, 0, 0}, Score{-11000, 1, 0}, Score{-32768, -32768, 10}, Score{-32768, -32767, 0}));

// With --status the exit status tells the verdict: 0 solved, 1 a fault or
// not solved, 2 a file that does not open; the output stays the same.  Every
// run above on the two paths "p" and "a", again with --status before and
// after them.
int status_of(const std::string& out) {
  if (out.find("\r\nresult = ") != std::string::npos) return 0;
  if (out.ends_with(" does not exist\r\n") || std::count(out.begin(), out.end(), '\n') == 1) return 2;
  return 1;
}

std::vector<Case> on_two_paths(const std::vector<Case>& cases) {
  std::vector<Case> two;
  for (const Case& c : cases)
    if (c.args == std::vector<std::string>{"p", "a"}) two.push_back(c);
  return two;
}

class WithStatus : public testing::TestWithParam<Case> {};

TEST_P(WithStatus, TellsTheVerdict) {
  const Case& c = GetParam();
  for (auto args : {std::vector<std::string>{"--status", "p", "a"}, std::vector<std::string>{"p", "a", "--status"}}) {
    Result r = run(PILEJUDGE, args, c.files);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, status_of(c.out)) << c.out;
    EXPECT_EQ(r.in_read, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, WithStatus, testing::ValuesIn(on_two_paths(runs)), case_name);

TEST(PilejudgeStatus, OfEachEnd) {
  const Files files = {{"p", example}, {"a", example_moves}, {"long", "3 2 1 3 1 2 3 1 1"}, {"short", "2 2 1"},
                       {"bad", "1 2 2"}, {"stay", "1 2 1"}, {"dir/", ""}};
  const struct {
    std::vector<std::string> args;
    int status;
  } rows[] = {
      {{"--status", "p", "a"}, 0},    {{"--status", "p", "long"}, 0},  // a score below 10 is still solved
      {{"--status", "p", "short"}, 1}, {{"--status", "p", "bad"}, 1},    {{"--status", "p", "stay"}, 1},
      {{"--status", "missing", "a"}, 2}, {{"--status", "dir", "a"}, 2}, {{"--status", "p", "missing"}, 2},
      {{"--status", "p", "dir"}, 2},   {{"--status", "--", "p", "a"}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.args));
    Result r = run(PILEJUDGE, row.args, files);
    EXPECT_EQ(r.status, row.status);
    EXPECT_EQ(r.err, "");
    std::vector<std::string> plain;
    for (const std::string& a : row.args)
      if (a != "--status") plain.push_back(a);
    EXPECT_EQ(r.out, run(PILEJUDGE, plain, files).out);
  }
}

const std::string usage = "usage: pilejudge [--status] [--] PROBLEM ANSWER | --checker PROTOCOL ARGS...";

// A command line the judge does not take prints the usage line on standard
// error and ends with status 2 before it opens a file: an argument beginning
// with "--" that is no option here (wherever it stands before "--"), an
// option twice or in another mode, --status without two paths, a checker
// mode that is not one.
TEST(PilejudgeCommandLine, RefusesAndJudgesNothing) {
  const std::vector<std::vector<std::string>> lines = {
      {"--statsu", "p", "a"},
      {"p", "a", "--x"},
      {"p", "--x", "a"},
      {"--x", "--", "p", "a"},
      {"--=p", "a"},
      {"--status", "--status", "p", "a"},
      {"--status"},
      {"--status", "p"},
      {"--status", "p", "a", "a"},
      {"--help", "a"},
      {"p", "--help"},
      {"--version", "p", "a"},
      {"--checker"},
      {"--checker", "nope", "p", "a", "a"},
      {"--status", "--checker", "testlib", "p", "a", "a"},
      {"p", "--checker", "testlib", "p", "a", "a"},
  };
  expect_usage_error(PILEJUDGE, usage, {{"p", example}, {"a", example_moves}}, lines);
}

// A reader that has gone loses the output, as a full disk does; the status
// stays what it would have been.
TEST(PilejudgeCommandLine, ClosedPipeKeepsTheStatus) {
  const Files files = {{"p", example}, {"a", example_moves}};
  expect_closed_pipe(PILEJUDGE, files, {{"p", "a"}, {"p", "missing"}, {"--help"}, {"--status", "p", "a"}}, 0, "");
  // the other modes keep their statuses too
  expect_closed_pipe(PILEJUDGE, files, {{"--status", "p", "missing"}}, 2, "");
  expect_closed_pipe(PILEJUDGE, files, {{"--checker", "cms", "p", "a", "a"}}, 0, "O.K.! result = 10\n");
}

// The checker modes, by the tables of checker_tables.cpp.
TEST(PilejudgeChecker, Testlib) { pilejudge_tables::testlib({PILEJUDGE, "--checker", "testlib"}); }
TEST(PilejudgeChecker, Kattis) { pilejudge_tables::kattis({PILEJUDGE, "--checker", "kattis"}); }
TEST(PilejudgeChecker, Cms) { pilejudge_tables::cms({PILEJUDGE, "--checker", "cms"}); }

}  // namespace
