#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox.h"
#include "checker_tables.h"
#include "instance.h"
#include "instance_text.h"

namespace {

struct Case {
  const char* name;
  Files files;      // the directory's content; no entry means no such file
  std::string out;  // the verdict, byte for byte
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Judges : public testing::TestWithParam<Case> {};

TEST_P(Judges, PrintsTheFirstFault) {
  Result r = run(SEATJUDGE, {}, GetParam().files);
  EXPECT_EQ(r.out, GetParam().out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.in_read, 0);
}

const std::string ok = "O.K.!\r\n";
const std::string road = "2 2 1 1 1 2";  // persons 1 and 2 are enemies
const std::string free4 = "2 2 0";

// Person 22 listed by persons 1..n of a 5 x 5 grid, who alone have records.
std::string listers(int n) {
  DrawnInstance in = blank(5, 5);
  for (int p = 1; p <= n; ++p) in.lists[p] = {22};
  return text(in, [](int) { return false; });
}

std::string repeat(const std::string& s, int n) {
  std::string r;
  while (n-- > 0) r += s;
  return r;
}

// 1 to 144 in rows of 12, all on one line.
std::string full_grid() {
  return testkit::grid_text(12, 12, [](int i, int j) { return i * 12 + j + 1; }, "");
}

INSTANTIATE_TEST_SUITE_P(
    Verdicts, Judges,
    testing::Values(
        Case{"road", {{"enemy.inp", road}, {"enemy.out", "1 3 \r\n4 2 \r\n"}}, ok},
        Case{"one_cell", {{"enemy.inp", "1 1 0"}, {"enemy.out", "1"}}, ok},
        Case{"no_cells", {{"enemy.inp", "0 5 0"}, {"enemy.out", "junk"}}, ok},
        Case{"negative_size", {{"enemy.inp", "-1 -1 0"}}, ok},
        Case{"full_capacity", {{"enemy.inp", "12 12 1 144 20 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"},
                               {"enemy.out", full_grid()}},
             ok},
        Case{"extra_numbers_ignored", {{"enemy.inp", road}, {"enemy.out", "1 3 4 2 99 x"}}, ok},
        Case{"one_line_or_one_per_line", {{"enemy.inp", road}, {"enemy.out", "1\n3\n4\n2"}}, ok},
        Case{"corner_is_not_adjacent", {{"enemy.inp", "2 2 1 1 1 4"}, {"enemy.out", "1 2 3 4"}}, ok},
        Case{"no_wrap_around", {{"enemy.inp", "1 3 1 1 1 3"}, {"enemy.out", "1 2 3"}}, ok},
        Case{"odd_lists_never_fault", {{"enemy.inp", "1 3 2 1 4 5 1 0 3 2 2 2 2"}, {"enemy.out", "1 2 3"}}, ok},
        Case{"low_16_bits", {{"enemy.inp", free4}, {"enemy.out", "65537 2 3 4"}}, ok},

        // range: every cell is tested before any count is judged
        Case{"no_grid_file", {{"enemy.inp", free4}}, "0,0 not in a range\r\n"},
        Case{"grid_is_a_directory", {{"enemy.inp", free4}, {"enemy.out/", ""}}, "0,0 not in a range\r\n"},
        Case{"short_grid", {{"enemy.inp", free4}, {"enemy.out", "1 2 3"}}, "1,1 not in a range\r\n"},
        Case{"garbage_in_grid", {{"enemy.inp", free4}, {"enemy.out", "1 2 x 4"}}, "1,0 not in a range\r\n"},
        Case{"too_large_after_a_repeat", {{"enemy.inp", free4}, {"enemy.out", "1 1 3 9"}}, "1,1 not in a range\r\n"},
        Case{"negative", {{"enemy.inp", free4}, {"enemy.out", "1 -2 3 4"}}, "0,1 not in a range\r\n"},
        Case{"octal_010_is_8", {{"enemy.inp", free4}, {"enemy.out", "1 2 3 010"}}, "1,1 not in a range\r\n"},
        Case{"one_past_the_last", {{"enemy.inp", free4}, {"enemy.out", "1 2 3 5"}}, "1,1 not in a range\r\n"},
        Case{"late_row_and_column", {{"enemy.inp", "3 12 0"}, {"enemy.out", repeat("1 ", 35) + "0"}},
             "2,11 not in a range\r\n"},

        // once: the smallest person missing or repeated, with no line end
        Case{"repeated", {{"enemy.inp", free4}, {"enemy.out", "1 1 3 4"}}, "1 is not met just once"},
        Case{"missing", {{"enemy.inp", free4}, {"enemy.out", "2 2 3 4"}}, "1 is not met just once"},
        Case{"missing_before_repeated", {{"enemy.inp", free4}, {"enemy.out", "1 2 4 4"}}, "3 is not met just once"},

        // conflicts: the completion decides which cell is named
        Case{"lower_lists_higher", {{"enemy.inp", "1 2 1 1 1 2"}, {"enemy.out", "1 2"}}, "0,0 is not correct\r\n"},
        Case{"only_higher_lists_lower", {{"enemy.inp", "1 2 1 2 1 1"}, {"enemy.out", "1 2"}}, "0,1 is not correct\r\n"},
        Case{"only_higher_lists_lower_first_cell", {{"enemy.inp", "1 2 1 2 1 1"}, {"enemy.out", "2 1"}},
             "0,0 is not correct\r\n"},
        Case{"earliest_cell_wins", {{"enemy.inp", "2 2 2 4 1 3 2 1 4"}, {"enemy.out", "1 2 3 4"}}, "0,1 is not correct\r\n"},
        Case{"vertical_neighbour", {{"enemy.inp", road}, {"enemy.out", "1 3 2 4"}}, "0,0 is not correct\r\n"},
        // the last record reads its person but not its count, so it takes the count 1
        // of the record before; person 1's slot 1 still holds 2 from the first record
        Case{"count_carried_over", {{"enemy.inp", "1 3 4  1 1 2  1 0  3 1 1  1"}, {"enemy.out", "1 2 3"}},
             "0,0 is not correct\r\n"},
        Case{"reads_end_before_the_records", {{"enemy.inp", "2 2"}, {"enemy.out", "1 2 3 4"}}, ok},
        Case{"person_without_count", {{"enemy.inp", "2 2 1 3"}, {"enemy.out", "1 2 3 4"}}, ok},

        // text mode: CR dropped wherever it stands, byte 26 ends the data
        Case{"crlf_and_ctrl_z", {{"enemy.inp", "2 2 1\r\n1 1\r\n2\r\n\x1a 3 1 4"}, {"enemy.out", "1 3\r\n4 2\r\n\x1a"}}, ok},
        Case{"cr_inside_a_number", {{"enemy.inp", free4}, {"enemy.out", "1\r3 4 2"}}, "0,0 not in a range\r\n"},
        Case{"ctrl_z_first", {{"enemy.inp", free4}, {"enemy.out", "\x1a 1 2 3 4"}}, "0,0 not in a range\r\n"},

        // instance that cannot be read
        Case{"no_instance", {{"enemy.out", "1"}}, "enemy.inp cannot be read\r\n"},
        Case{"instance_is_a_directory", {{"enemy.inp/", ""}}, "enemy.inp cannot be read\r\n"},
        Case{"only_rows", {{"enemy.inp", "2"}}, "enemy.inp cannot be read\r\n"},
        Case{"columns_not_a_number", {{"enemy.inp", "2 x"}}, "enemy.inp cannot be read\r\n"},

        // beyond the capacity
        Case{"rows", {{"enemy.inp", "13 2 0"}}, "enemy.inp: 13 rows, at most 12\r\n"},
        Case{"columns", {{"enemy.inp", "2 13 0"}}, "enemy.inp: 13 columns, at most 12\r\n"},
        Case{"cells", {{"enemy.inp", "-13 -12 0"}}, "enemy.inp: 156 cells, at most 144\r\n"},
        Case{"person_above", {{"enemy.inp", "2 2 1 145 0"}}, "enemy.inp: person 145, at most 144\r\n"},
        Case{"person_below", {{"enemy.inp", "2 2 1 -1 0"}}, "enemy.inp: person -1, at least 0\r\n"},
        Case{"count_above", {{"enemy.inp", "2 2 1 3 21"}}, "enemy.inp: person 3 lists 21 enemies, at most 20\r\n"},
        Case{"count_below", {{"enemy.inp", "2 2 1 3 -1"}}, "enemy.inp: person 3 lists -1 enemies, at least 0\r\n"},
        Case{"completed_row", {{"enemy.inp", listers(21)}}, "enemy.inp: person 22 has 21 enemies, at most 20\r\n"},
        Case{"completed_row_at_the_limit", {{"enemy.inp", listers(20)}, {"enemy.out", "1"}},
             "0,1 not in a range\r\n"},
        Case{"person_at_the_limit", {{"enemy.inp", "1 1 2 144 0 0 0"}, {"enemy.out", "1"}}, ok}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

const Files road_seated{{"enemy.inp", road}, {"enemy.out", "1 3 \r\n4 2 \r\n"}};
const std::string usage_line = "usage: seatjudge [--in INSTANCE] [--out SEATING] | --checker PROTOCOL ARGS...";

// Arguments that do not begin with "-" are ignored, as judging scripts
// expect, and so is everything after "--".
TEST(SeatjudgeCommandLine, OtherArgumentsAreIgnored) {
  const std::vector<std::vector<std::string>> lines{{"x", "y", "z"}, {""}, {"--", "-x", "--in"}, {"x", "--", "--help"}};
  for (const auto& args : lines) {
    SCOPED_TRACE(args[0]);
    Result r = run(SEATJUDGE, args, road_seated, "ab");
    EXPECT_EQ(r.out, ok);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.in_read, 0);
  }
}

// Anything else beginning with "-" is refused before a file is read: a
// mistyped option, --help beside other arguments, an option without its
// path or given twice, --checker anywhere but first.
TEST(SeatjudgeCommandLine, UnknownOptionsAreRefused) {
  expect_usage_error(SEATJUDGE, usage_line, road_seated,
                     {{"--versoin"}, {"-help"}, {"-"}, {"--help", "x"}, {"--version", "-h"}, {"x", "-v"},
                      {"--in"}, {"--in="}, {"--in", ""}, {"--out"}, {"--input", "enemy.inp"},
                      {"--in", "enemy.inp", "--in", "enemy.inp"}, {"--out=enemy.out", "--out", "enemy.out"},
                      {"--in", "enemy.inp", "-x"}, {"--in", "enemy.inp", "--checker", "cms"},
                      {"x", "--checker", "cms"}, {"--checker"}, {"--checker", "testlab", "a", "b", "c"}});
}

struct Script {
  const char* name;
  std::vector<std::string> args;
  Files files;      // the directory, which the run leaves as it was
  std::string out;  // the verdict, byte for byte
  int status;
};

void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class Scripts : public testing::TestWithParam<Script> {};

// With --in or --out the status tells the verdict, the texts stay those of
// the default mode but for the path they name, and standard input is not
// read.
TEST_P(Scripts, TellTheVerdictByTheStatus) {
  const Script& c = GetParam();
  if (!names_possible(c.files)) GTEST_SKIP() << "a file name this system does not allow";
  Result r = run(SEATJUDGE, c.args, c.files, "ab");
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.in_read, 0);
  EXPECT_EQ(r.files, regular(c.files));
}

// Beside the named files, "enemy.inp" and "enemy.out" of another task, whose
// verdict would differ.
Files beside(Files files) {
  files.insert({{"enemy.inp", free4}, {"enemy.out", "1 1 1 1"}});
  return files;
}

const Files named{{"a.inp", road}, {"a.out", "1 3 4 2"}};

INSTANTIATE_TEST_SUITE_P(
    Verdicts, Scripts,
    testing::Values(
        Script{"both", {"--in", "a.inp", "--out", "a.out"}, beside(named), ok, 0},
        Script{"both_with_equals", {"--out=a.out", "--in=a.inp"}, beside(named), ok, 0},
        Script{"instance_only", {"--in", "a.inp"}, {{"a.inp", road}, {"enemy.out", "1 3 2 4"}}, "0,0 is not correct\r\n", 1},
        Script{"seating_only", {"--out", "a.out"}, {{"enemy.inp", free4}, {"a.out", "1 2 3 5"}}, "1,1 not in a range\r\n", 1},
        Script{"arguments_around", {"x", "--in", "a.inp", "y", "--out", "a.out", "--", "-z"}, beside(named), ok, 0},
        Script{"paths_beginning_with_a_dash", {"--in", "-a.inp", "--out", "--"}, {{"-a.inp", road}, {"--", "1 3 4 2"}}, ok, 0},
        Script{"paths_in_a_directory", {"--in", "d/a.inp", "--out=d/a.out"},
               {{"d/", ""}, {"d/a.inp", road}, {"d/a.out", "1 3 4 2"}}, ok, 0},
        Script{"hostile_path_bytes", {"--in", "a b\xff\n.inp"}, {{"a b\xff\n.inp", "13 1 0"}},
               "a b\xff\r\n.inp: 13 rows, at most 12\r\n", 2},
        // spaces and letters beyond ASCII (UTF-8), which every system's names can hold
        Script{"spaces_and_letters_in_paths", {"--in", "é d/дом 1.inp", "--out", "é d/дом 1.out"},
               {{"é d/", ""}, {"é d/дом 1.inp", "13 1 0"}}, "é d/дом 1.inp: 13 rows, at most 12\r\n", 2},

        // faults
        Script{"not_met", {"--in", "a.inp", "--out", "a.out"}, {{"a.inp", free4}, {"a.out", "1 2 4 4"}}, "3 is not met just once", 1},
        Script{"not_correct", {"--in", "a.inp", "--out", "a.out"}, {{"a.inp", road}, {"a.out", "1 2 3 4"}}, "0,0 is not correct\r\n", 1},
        Script{"no_seating", {"--in", "a.inp", "--out", "a.out"}, {{"a.inp", road}}, "0,0 not in a range\r\n", 1},
        Script{"seating_is_a_directory", {"--in", "a.inp", "--out", "a.out"}, {{"a.inp", road}, {"a.out/", ""}},
               "0,0 not in a range\r\n", 1},
        Script{"not_found_is_a_fault", {"--out", "a.out"}, {{"enemy.inp", road}, {"a.out", "not found"}},
               "0,0 not in a range\r\n", 1},

        // the instance cannot be read or is refused, named by its path
        Script{"no_instance", {"--in", "a.inp"}, {{"enemy.out", "1 3 4 2"}}, "a.inp cannot be read\r\n", 2},
        Script{"instance_is_a_directory", {"--in", "d"}, {{"d/", ""}}, "d cannot be read\r\n", 2},
        Script{"instance_in_no_directory", {"--in", "nowhere/a.inp"}, {}, "nowhere/a.inp cannot be read\r\n", 2},
        Script{"default_instance_missing", {"--out", "a.out"}, {{"a.out", "1"}}, "enemy.inp cannot be read\r\n", 2},
        Script{"instance_binary", {"--in", "a.inp"}, {{"a.inp", std::string("\0\xff\x1a 2 2", 7)}}, "a.inp cannot be read\r\n", 2},
        Script{"rows", {"--in", "a.inp"}, {{"a.inp", "13 2 0"}}, "a.inp: 13 rows, at most 12\r\n", 2},
        Script{"completed_row", {"--in", "a.inp"}, {{"a.inp", listers(21)}}, "a.inp: person 22 has 21 enemies, at most 20\r\n", 2}),
    [](const testing::TestParamInfo<Script>& p) { return std::string(p.param.name); });

// The checker protocols, each by its table.
TEST(SeatjudgeChecker, Testlib) { seatjudge_tables::testlib({SEATJUDGE, "--checker", "testlib"}); }
TEST(SeatjudgeChecker, Kattis) { seatjudge_tables::kattis({SEATJUDGE, "--checker", "kattis"}); }
TEST(SeatjudgeChecker, Cms) { seatjudge_tables::cms({SEATJUDGE, "--checker", "cms"}); }

// A reader that has gone loses the output, as a full disk does; the status
// stays 0.
TEST(SeatjudgeCommandLine, ClosedPipeEndsWithStatusZero) {
  expect_closed_pipe(SEATJUDGE, road_seated, {{}, {"--help"}, {"--version"}}, 0, "");
}

// In the script mode the status still tells the verdict.
TEST(SeatjudgeCommandLine, ClosedPipeKeepsTheScriptStatus) {
  expect_closed_pipe(SEATJUDGE, road_seated, {{"--in", "enemy.inp"}}, 0, "");
  expect_closed_pipe(SEATJUDGE, road_seated, {{"--out", "a.out"}}, 1, "");
  expect_closed_pipe(SEATJUDGE, road_seated, {{"--in", "a.inp"}}, 2, "");
}

}  // namespace
