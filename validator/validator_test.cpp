// Both judges' input validators, black box: every test the generators write
// passes them, each rule of a task's input broken once fails them with its
// message, and their flags and protocols behave as the manual says.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "blackbox.h"

namespace {

using Args = std::vector<std::string>;

// The two programs whose --validator mode is tested, by task.
const char* const seating = SEATJUDGE;
const char* const piles = PILEJUDGE;

Args validator_args(const std::string& protocol, const Args& flags) {
  Args args{"--validator", protocol};
  args.insert(args.end(), flags.begin(), flags.end());
  return args;
}

Result validate(const char* judge, const std::string& input, const Args& flags = {},
                const std::string& protocol = "kattis") {
  return run(judge, validator_args(protocol, flags), {}, input);
}

// Valid in both protocols: their statuses, and nothing written.
void expect_valid(const char* judge, const std::string& input, const Args& flags = {}) {
  Result kattis = validate(judge, input, flags, "kattis");
  EXPECT_EQ(kattis.status, 42) << kattis.err;
  EXPECT_EQ(kattis.out + kattis.err, "");
  Result testlib = validate(judge, input, flags, "testlib");
  EXPECT_EQ(testlib.status, 0) << testlib.err;
  EXPECT_EQ(testlib.out + testlib.err, "");
}

// The generators write CR LF line ends, and a pile problem file holds the
// reference count on a second line: until they write the contest form, the
// test makes it of what they write, dropping each CR and, for piles, every
// line after the first.
std::string contest_form(const std::string& written, bool first_line_only) {
  std::string text;
  for (char c : written)
    if (c != '\r') text += c;
  if (first_line_only) text = text.substr(0, text.find('\n') + 1);
  return text;
}

// ---- every test the generators write ----

// Each seating family with its parameters, the largest grid among them, and
// the options that draw again until the instance is of a kind.
const Args seatgen_lines[] = {
    {"--family", "random"},
    {"--family", "random", "--rows", "11", "--cols", "11", "--chance", "0.1"},
    {"--family", "random", "--rows", "1", "--cols", "1"},
    {"--family", "random", "--rows", "1", "--cols", "11", "--chance", "1"},
    {"--family", "dense", "--rows", "5", "--cols", "5", "--chance", "0.72"},
    {"--family", "dense", "--rows", "4", "--cols", "4", "--chance", "0.6", "--want", "none"},
    {"--family", "dense", "--rows", "4", "--cols", "4", "--chance", "0.55", "--want", "seated"},
    {"--family", "dense", "--rows", "4", "--cols", "4", "--chance", "0.55", "--at-least-plain", "2000"},
    {"--family", "random", "--rows", "3", "--cols", "3", "--want", "seated", "--nodes", "1000", "--tries", "50",
     "--plain-nodes", "--plain-cap", "1000"},
    {"--family", "chain", "--rows", "11", "--cols", "11", "--enemies", "10"},
    {"--family", "chain", "--rows", "6", "--cols", "10", "--enemies", "1"},
    {"--family", "group", "--rows", "6", "--cols", "6", "--group", "18", "--chance", "0.05"},
    {"--family", "group", "--rows", "11", "--cols", "11", "--group", "21", "--chance", "0"},
    {"--family", "regular", "--rows", "4", "--cols", "5", "--enemies", "4"},
    {"--family", "regular", "--rows", "11", "--cols", "11", "--enemies", "6"},
    {"--family", "regular", "--rows", "11", "--cols", "11", "--enemies", "20"},  // past what unions of cycles reach
    {"--family", "haters", "--rows", "4", "--cols", "4", "--haters", "3", "--spare", "4"},
    {"--family", "haters", "--rows", "3", "--cols", "3", "--haters", "1", "--spare", "0"},
};

class SeatgenTests : public testing::TestWithParam<Args> {};

TEST_P(SeatgenTests, PassTheValidator) {
  for (int seed = 1; seed <= 3; ++seed) {
    Args args = GetParam();
    args.insert(args.end(), {"--seed", std::to_string(seed)});
    Result g = run(SEATGEN, args, {});
    ASSERT_EQ(g.status, 0) << g.err;
    SCOPED_TRACE(g.out);
    expect_valid(seating, contest_form(g.out, false));
  }
}

INSTANTIATE_TEST_SUITE_P(Families, SeatgenTests, testing::ValuesIn(seatgen_lines));

// Each kind of pile problem, the largest total and the smallest among them.
const Args pilegen_lines[] = {
    {"--total", "3"},       {"--total", "1000"},  {"--total", "2147483647"}, {"--bits", "2"},
    {"--bits", "31"},       {"--hardest", "777"}, {"--hardest", "123456", "--draws", "3"},
};

class PilegenTests : public testing::TestWithParam<Args> {};

TEST_P(PilegenTests, PassTheValidator) {
  for (int seed = 1; seed <= 3; ++seed) {
    Args args = GetParam();
    args.insert(args.end(), {"--seed", std::to_string(seed), "--nodes", "20000"});
    Result g = run(PILEGEN, args, {});
    ASSERT_EQ(g.status, 0) << g.err;
    SCOPED_TRACE(g.out);
    expect_valid(piles, contest_form(g.out, true));
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PilegenTests, testing::ValuesIn(pilegen_lines));

// The suites write each test as the generator writes it alone, and its
// summary beside it; every .in file of a suite passes.
TEST(Suites, EveryInputPasses) {
  Result seats = run(SEATGEN, {"--suite", "set", "--plan", "plan.txt"},
                     {{"plan.txt", "2 --family random --rows 3 --cols 4 --chance 0.3 --want seated\n"
                                   "1 --family dense --rows 4 --cols 4 --chance 0.7 --want none\n"
                                   "1 --family chain --rows 5 --cols 6 --enemies 5\n"}});
  ASSERT_EQ(seats.status, 0) << seats.err;
  Result pile_set = run(PILEGEN, {"--suite", "set", "--count", "2", "--total", "100", "--hardest", "50"}, {});
  ASSERT_EQ(pile_set.status, 0) << pile_set.err;
  int inputs = 0;
  for (const auto& [judge, files, first_line_only] :
       {std::tuple{seating, seats.files, false}, std::tuple{piles, pile_set.files, true}})
    for (const auto& [name, bytes] : files)
      if (name.size() > 3 && name.compare(name.size() - 3, 3, ".in") == 0) {
        SCOPED_TRACE(name + ": " + bytes);
        expect_valid(judge, contest_form(bytes, first_line_only));
        ++inputs;
      }
  EXPECT_EQ(inputs, 4 + 4);  // every test of both suites was looked at
}

// ---- inputs that break a rule ----

struct Bad {
  const char* name;
  const char* judge;
  std::string input;
  Args flags;
  std::string fault;  // the line that tells it, without its line end
};

void PrintTo(const Bad& b, std::ostream* os) { *os << b.name; }

class BadInputs : public testing::TestWithParam<Bad> {};

// kattis: 43 and the fault on standard error; testlib: 3 and "FAIL " with
// it; both end the line in LF alone and write nothing else.
TEST_P(BadInputs, FailWithTheirFault) {
  const Bad& b = GetParam();
  Result kattis = validate(b.judge, b.input, b.flags, "kattis");
  EXPECT_EQ(kattis.status, 43);
  EXPECT_EQ(kattis.err, b.fault + "\n");
  EXPECT_EQ(kattis.out, "");
  Result testlib = validate(b.judge, b.input, b.flags, "testlib");
  EXPECT_EQ(testlib.status, 3);
  EXPECT_EQ(testlib.err, "FAIL " + b.fault + "\n");
  EXPECT_EQ(testlib.out, "");
}

// 25 persons, 1 to 20 each listing 25, and 25 listing 24: person 25's
// completed list holds 21.
std::string listed_by_twenty() {
  std::string text = "5 5 21\n";
  for (int p = 1; p <= 20; ++p) text += std::to_string(p) + " 1 25\n";
  return text + "25 1 24\n";
}

// The same grid as valid as can be: 1 to 19 listing 25, which lists 24.
std::string listed_by_nineteen() {
  std::string text = "5 5 20\n";
  for (int p = 1; p <= 19; ++p) text += std::to_string(p) + " 1 25\n";
  return text + "25 1 24\n";
}

const std::string road = "2 2 1\n1 1 2\n";  // persons 1 and 2 are enemies

INSTANTIATE_TEST_SUITE_P(
    Rules, BadInputs,
    testing::Values(
        // the layout
        Bad{"crlf", seating, "2 2 1\r\n1 1 2\r\n", {}, "line 1, after token 3: expected a line end (LF), read CR (byte 13)"},
        Bad{"no_final_line_end", seating, "2 2 1\n1 1 2", {},
            "line 2, after token 3: expected a line end (LF), read the end of the input"},
        Bad{"empty_line_after", seating, road + "\n", {}, "line 3: expected the end of the input, read a line end"},
        Bad{"more_after", seating, road + "3 1 4\n", {}, "line 3: expected the end of the input, read \"3\""},
        Bad{"two_spaces", seating, "2  2 1\n1 1 2\n", {},
            "line 1, token 2 (the columns): expected a number from 1 to 11, read a space"},
        Bad{"space_at_line_end", seating, "2 2 1 \n1 1 2\n", {},
            "line 1, after token 3: expected a line end (LF), read a space"},
        Bad{"tab", seating, "2\t2 1\n1 1 2\n", {}, "line 1, after token 1: expected a space, read a tab"},
        Bad{"line_end_for_a_space", seating, "2 2\n1\n1 1 2\n", {},
            "line 1, after token 2: expected a space, read a line end"},
        Bad{"empty", seating, "", {}, "line 1, token 1 (the rows): expected a number from 1 to 11, read the end of the input"},
        Bad{"record_missing", seating, "2 2 2\n1 1 2\n", {},
            "line 3, token 1 (a person): expected a number from 1 to 4, read the end of the input"},
        Bad{"list_short", seating, "2 2 1\n1 2 2\n", {},
            "line 2, after token 3: expected a space, read a line end"},
        Bad{"list_long", seating, "2 2 1\n1 1 2 3\n", {},
            "line 2, after token 3: expected a line end (LF), read a space"},
        // the numbers
        Bad{"leading_zero", seating, "02 2 1\n1 1 2\n", {},
            "line 1, token 1 (the rows): expected a number from 1 to 11 without leading zeros, read \"02\""},
        Bad{"plus_sign", seating, "2 +2 1\n1 1 2\n", {},
            "line 1, token 2 (the columns): expected a number from 1 to 11, read \"+2\""},
        Bad{"minus_sign", seating, "2 2 1\n-1 1 2\n", {},
            "line 2, token 1 (a person): expected a number from 1 to 4, read \"-1\""},
        Bad{"hexadecimal", seating, "0x2 2 1\n1 1 2\n", {},
            "line 1, token 1 (the rows): expected a number from 1 to 11, read \"0x2\""},
        Bad{"word", seating, "2 2 1\n1 1 two\n", {},
            "line 2, token 3 (person 1's enemy): expected a number from 1 to 4, read \"two\""},
        Bad{"bytes_shown_escaped", seating, "2 2 1\n1 1 \x1a\xff\"\n", {},
            "line 2, token 3 (person 1's enemy): expected a number from 1 to 4, read \"\\x1a\\xff\\x22\""},
        Bad{"long_token_cut", seating, "2 2 1\n1 1 " + std::string(30, '9') + "\n", {},
            "line 2, token 3 (person 1's enemy): expected a number from 1 to 4, read \"99999999999999999999...\""},
        // the seating's ranges and rules
        Bad{"no_rows", seating, "0 2 0\n", {}, "line 1, token 1 (the rows): expected a number from 1 to 11, read 0"},
        Bad{"rows_over", seating, "12 2 0\n", {}, "line 1, token 1 (the rows): expected a number from 1 to 11, read 12"},
        Bad{"cols_over", seating, "2 12 0\n", {}, "line 1, token 2 (the columns): expected a number from 1 to 11, read 12"},
        Bad{"records_over", seating, "2 2 5\n", {},
            "line 1, token 3 (the number of records): expected a number from 0 to 4, read 5"},
        Bad{"person_over", seating, "2 2 1\n5 0\n", {}, "line 2, token 1 (a person): expected a number from 1 to 4, read 5"},
        Bad{"second_record", seating, "2 2 2\n1 1 2\n1 0\n", {},
            "line 3, token 1 (a person): expected a person without a record yet, read 1 again"},
        Bad{"count_over_persons", seating, "2 2 1\n1 4 2 3 4 1\n", {},
            "line 2, token 2 (the number of person 1's enemies): expected a number from 0 to 3, read 4"},
        Bad{"count_over_limit", seating, "5 5 1\n1 21 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22\n", {},
            "line 2, token 2 (the number of person 1's enemies): expected a number from 0 to 20, read 21"},
        Bad{"enemy_over", seating, "2 2 1\n1 1 5\n", {},
            "line 2, token 3 (person 1's enemy): expected a number from 1 to 4, read 5"},
        Bad{"enemy_zero", seating, "2 2 1\n1 1 0\n", {},
            "line 2, token 3 (person 1's enemy): expected a number from 1 to 4, read 0"},
        Bad{"lists_itself", seating, "2 2 1\n3 2 1 3\n", {},
            "line 2, token 4 (person 3's enemy): expected another person than 3, read 3"},
        Bad{"enemy_twice", seating, "2 2 1\n3 3 1 2 1\n", {},
            "line 2, token 5 (person 3's enemy): expected an enemy not yet in the list, read 1 again"},
        Bad{"completed_list_over", seating, listed_by_twenty(), {},
            "person 25's completed list holds 21 enemies (their own and each lower-numbered person who lists them), "
            "at most 20"},
        // the seating's flags
        Bad{"max_rows", seating, road, {"max_rows", "1"},
            "line 1, token 1 (the rows): expected a number from 1 to 1, read 2"},
        Bad{"min_rows", seating, road, {"min_rows", "3"},
            "line 1, token 1 (the rows): expected a number from 3 to 11, read 2"},
        Bad{"max_cols", seating, road, {"max_cols", "1"},
            "line 1, token 2 (the columns): expected a number from 1 to 1, read 2"},
        Bad{"min_cols", seating, road, {"min_cols", "11"},
            "line 1, token 2 (the columns): expected a number from 11 to 11, read 2"},
        Bad{"max_enemies_own", seating, "2 2 1\n1 2 2 3\n", {"max_enemies", "1"},
            "line 2, token 2 (the number of person 1's enemies): expected a number from 0 to 1, read 2"},
        Bad{"max_enemies_completed", seating, "2 2 2\n1 1 3\n3 1 2\n", {"max_enemies", "1"},
            "person 3's completed list holds 2 enemies (their own and each lower-numbered person who lists them), "
            "at most 1"},
        // the piles
        Bad{"reference_count", piles, "3 5 8\n2\n", {}, "line 2: expected the end of the input, read \"2\""},
        Bad{"four_numbers", piles, "3 5 8 2\n", {}, "line 1, after token 3: expected a line end (LF), read a space"},
        Bad{"two_amounts", piles, "3 5\n", {}, "line 1, after token 2: expected a space, read a line end"},
        Bad{"pile_crlf", piles, "3 5 8\r\n", {}, "line 1, after token 3: expected a line end (LF), read CR (byte 13)"},
        Bad{"pile_leading_zero", piles, "3 05 8\n", {},
            "line 1, token 2 (pile 2): expected a number from 1 to 2147483645 without leading zeros, read \"05\""},
        Bad{"empty_pile", piles, "3 0 8\n", {}, "line 1, token 2 (pile 2): expected a number from 1 to 2147483645, read 0"},
        Bad{"amount_over", piles, "1 1 2147483646\n", {},
            "line 1, token 3 (pile 3): expected a number from 1 to 2147483645, read 2147483646"},
        Bad{"total_over", piles, "2000000000 147483647 1\n", {},
            "line 1: the amounts add up to 2147483648, expected a total from 3 to 2147483647"},
        Bad{"pile_word", piles, "3 5 eight\n", {},
            "line 1, token 3 (pile 3): expected a number from 1 to 2147483645, read \"eight\""},
        // the piles' flags
        Bad{"max_total", piles, "3 5 8\n", {"max_total", "15"},
            "line 1: the amounts add up to 16, expected a total from 3 to 15"},
        Bad{"max_total_bounds_an_amount", piles, "3 5 12\n", {"max_total", "12"},
            "line 1, token 3 (pile 3): expected a number from 1 to 10, read 12"},
        Bad{"min_total", piles, "3 5 8\n", {"min_total", "17"},
            "line 1: the amounts add up to 16, expected a total from 17 to 2147483647"},
        Bad{"max_amount", piles, "3 5 8\n", {"max_amount", "7"},
            "line 1, token 3 (pile 3): expected a number from 1 to 7, read 8"}),
    [](const testing::TestParamInfo<Bad>& bad) { return std::string(bad.param.name); });

// The edges of each bound, valid: what the rules above refuse one step on.
TEST(GoodInputs, AtTheBounds) {
  expect_valid(seating, road);
  expect_valid(seating, "1 1 0\n");
  expect_valid(seating, "1 1 1\n1 0\n");
  expect_valid(seating, "11 11 0\n");
  expect_valid(seating, "2 2 3\n4 1 1\n1 0\n2 2 3 4\n");   // records in any order, "p 0" too
  expect_valid(seating, "2 2 2\n1 1 2\n2 1 1\n");          // a pair listed by both
  expect_valid(seating, "5 5 1\n1 20 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21\n");
  expect_valid(seating, listed_by_nineteen());
  expect_valid(seating, road, {"min_rows", "2", "max_rows", "2", "min_cols", "2", "max_cols", "2", "max_enemies", "1"});
  expect_valid(piles, "1 1 1\n");
  expect_valid(piles, "1 1 2147483645\n");
  expect_valid(piles, "715827882 715827882 715827883\n");
  expect_valid(piles, "3 5 8\n", {"max_total", "16", "min_total", "16", "max_amount", "8"});
}

// A token of 20 MB is read to its end, and shown cut.
TEST(BadInputs, HugeTokenIsShownCut) {
  for (const char* judge : {seating, piles}) {
    Result r = validate(judge, std::string(20 << 20, '7') + " 1 1\n");
    EXPECT_EQ(r.status, 43);
    std::string role = judge == seating ? "the rows): expected a number from 1 to 11"
                                        : "pile 1): expected a number from 1 to 2147483645";
    EXPECT_EQ(r.err, "line 1, token 1 (" + role + ", read \"" + std::string(20, '7') + "...\"\n");
  }
}

// ---- the command line ----

// A flag the task has not, one given twice or without its value, a value
// outside its range, and bounds that no input keeps: the validator's own
// failure, status 2 and one line naming it, in both protocols, the input
// unread.
TEST(Flags, BadOnesAreTheValidatorsFailure) {
  struct Case {
    const char* judge;
    Args flags;
    std::string line;
  };
  const Case cases[] = {
      {seating, {"max_rowz", "5"}, "seatjudge: unknown flag max_rowz (the flags are min_rows, max_rows, min_cols, max_cols, max_enemies)"},
      {seating, {"max_rows", "5", "max_rows", "6"}, "seatjudge: max_rows given twice"},
      {seating, {"max_rows"}, "seatjudge: max_rows needs a whole number from 1 to 11"},
      {seating, {"max_rows", "12"}, "seatjudge: max_rows 12: not a whole number from 1 to 11"},
      {seating, {"max_enemies", "x"}, "seatjudge: max_enemies x: not a whole number from 0 to 20"},
      {seating, {"min_rows", "6", "max_rows", "5"}, "seatjudge: min_rows 6 is above max_rows 5"},
      {seating, {"min_cols", "6", "max_cols", "5"}, "seatjudge: min_cols 6 is above max_cols 5"},
      {seating, {"--group", "1"}, "seatjudge: unknown flag --group (the flags are min_rows, max_rows, min_cols, max_cols, max_enemies)"},
      {piles, {"max_total", "2"}, "pilejudge: max_total 2: not a whole number from 3 to 2147483647"},
      {piles, {"max_total", "10", "min_total", "11"}, "pilejudge: min_total 11 is above max_total 10"},
      {piles, {"max_amount", "3", "min_total", "10"}, "pilejudge: min_total 10 is above three times max_amount 3"},
      {piles, {"scoring"}, "pilejudge: unknown flag scoring (the flags are max_amount, min_total, max_total)"},
  };
  for (const Case& c : cases)
    for (const char* protocol : {"kattis", "testlib"}) {
      if (c.flags[0] == "--group" && std::string(protocol) == "testlib") continue;  // Polygon's own there
      SCOPED_TRACE(c.line + " " + protocol);
      Result r = validate(c.judge, "1 1 1\n", c.flags, protocol);
      EXPECT_EQ(r.status, 2);
      EXPECT_EQ(r.err, c.line + "\n");
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(r.in_read, 0);
    }
}

// Polygon's arguments are taken in the testlib protocol, beside flags too.
TEST(Flags, PolygonsArgumentsChangeNothing) {
  for (const Args& polygon : {Args{"--testset", "tests", "--group", "1"}, Args{"--group=2"},
                              Args{"max_rows", "2", "--testset", "pretests"}}) {
    Result good = run(seating, validator_args("testlib", polygon), {}, road);
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_EQ(good.err, "");
    Result bad = run(seating, validator_args("testlib", polygon), {}, "0 2 0\n");
    EXPECT_EQ(bad.status, 3);
    std::string most = polygon[0] == "max_rows" ? "2" : "11";
    EXPECT_EQ(bad.err, "FAIL line 1, token 1 (the rows): expected a number from 1 to " + most + ", read 0\n");
  }
}

// Without a protocol, or with another one, the usage's first line, as
// --checker refuses them.
TEST(CommandLine, ProtocolMissingOrUnknown) {
  const std::vector<Args> lines{{"--validator"}, {"--validator", "cms"}, {"--validator", "Kattis"}};
  expect_usage_error(seating, "usage: seatjudge [--in INSTANCE] [--out SEATING] | --checker PROTOCOL ARGS...", {},
                     lines);
  expect_usage_error(piles, "usage: pilejudge [--status] [--] PROBLEM ANSWER | --checker PROTOCOL ARGS...", {}, lines);
}

}  // namespace
