// seatgen run as a program: its bytes for a seed, its instances read by both
// seating programs, and what --want and --at-least-plain promise, checked by
// the plain search in process.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "blackbox.h"
#include "digest.h"
#include "judge_limits.h"
#include "plain.h"
#include "scratch.h"
#include "search.h"
#include "seating_kit.h"
#include "solver_limits.h"

namespace {

// The in-process reader's "enemy.inp" is staged here.
const testkit::Scratch scratch("seatgen_test");

using Args = std::vector<std::string>;

Result gen(const Args& args) { return run(SEATGEN, args, {}); }

// One command line of every family, the grid and parameters chosen so that
// some also draw again (rows over the limit, a regular one short).
const Args family_lines[] = {
    {"--family", "random", "--rows", "11", "--cols", "11", "--chance", "0.1"},
    {"--family", "dense", "--rows", "5", "--cols", "5", "--chance", "0.72"},
    {"--family", "chain", "--rows", "6", "--cols", "10", "--enemies", "10"},
    {"--family", "group", "--rows", "6", "--cols", "6", "--group", "18", "--chance", "0.05"},
    {"--family", "regular", "--rows", "4", "--cols", "5", "--enemies", "4"},
    {"--family", "haters", "--rows", "4", "--cols", "4", "--haters", "3", "--spare", "4"},
};

Args with_seed(Args args, int seed) {
  args.insert(args.end(), {"--seed", std::to_string(seed)});
  return args;
}

// The plain search's answer on the instance: 1 seated, 0 none, -1 over the cap;
// nodes receives the placements it made.
int plain_answer(const std::string& text, long cap, long& nodes) {
  PlainAnswer plain = plain_search(testkit::load(text, solver_limits), cap);
  nodes = static_cast<long>(plain.placements);
  return plain.found;
}

TEST(Seatgen, SameSeedSameBytes) {
  // Digests of the output, made once by this program: a change in the
  // random source, its mapping to ranges or a family shows here.
  const std::uint64_t stored[] = {0x8403bd5352968222, 0xfdef87a1dedb1913, 0xb8f65677e34ee436,
                                  0x3789a79ad5026b9d, 0x961a9085faa4dd96, 0xb66b89066d74d888};
  for (std::size_t f = 0; f < std::size(family_lines); ++f) {
    Args args = with_seed(family_lines[f], 42);
    Result a = gen(args), b = gen(args);
    SCOPED_TRACE(a.out);
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(testkit::digest(a.out), stored[f]) << std::hex << testkit::digest(a.out);
    EXPECT_EQ(a.out.find('\n'), a.out.find("\r\n") + 1);  // CR LF line ends
    if (family_lines[f][1] != "chain") {
      EXPECT_NE(gen(with_seed(family_lines[f], 43)).out, a.out);
    }
  }
}

TEST(Seatgen, EveryFamilyIsReadByBothPrograms) {
  for (const Args& line : family_lines)
    for (int seed = 1; seed <= 3; ++seed) {
      Result g = gen(with_seed(line, seed));
      SCOPED_TRACE(g.out);
      ASSERT_EQ(g.status, 0) << g.err;
      Result solved = run(SEATSOLVER, {}, {{"enemy.inp", g.out}});
      EXPECT_EQ(solved.status, 0);
      EXPECT_FALSE(testkit::is_refusal(solved.out, solver_limits)) << solved.out;
      Files seating = solved.files;
      Result judged = run(SEATJUDGE, {}, seating);
      EXPECT_FALSE(testkit::is_refusal(judged.out, judge_limits)) << judged.out;
    }
}

// Each pair stands in one row of the model: counted at both persons.
std::vector<int> enemy_counts(const std::string& text) {
  Instance in = testkit::load(text, solver_limits);
  const auto& e = in.enemies;
  std::vector<int> count(cells(in) + 1);
  for (int p = 1; p <= cells(in); ++p)
    for (int s = 1; s <= e[p][0]; ++s) ++count[p], ++count[e[p][s]];
  return count;
}

// From d = 6 on nearly every union of random cycles repeats a pair, so
// these take the other construction; 4 x 5 with 4 does not.
TEST(Seatgen, RegularGivesEveryPersonExactlyD) {
  const std::tuple<int, int, int> kinds[] = {{4, 5, 4}, {4, 5, 8}, {3, 4, 6}, {3, 4, 10}, {5, 5, 12}, {4, 6, 20}, {7, 3, 20}, {11, 11, 20}};
  for (auto [rows, cols, d] : kinds)
    for (int seed = 1; seed <= 3; ++seed) {
      Args kind = {"--family", "regular", "--rows", std::to_string(rows), "--cols", std::to_string(cols), "--enemies", std::to_string(d)};
      Result g = gen(with_seed(kind, seed));
      SCOPED_TRACE(kind[3] + "x" + kind[5] + " d " + kind[7] + " seed " + std::to_string(seed));
      ASSERT_EQ(g.status, 0) << g.err;
      std::vector<int> count = enemy_counts(g.out);
      for (int p = 1; p < static_cast<int>(count.size()); ++p) EXPECT_EQ(count[p], d) << "person " << p;
      if (seed > 1 && rows * cols > d + 1) {
        EXPECT_NE(g.out, gen(with_seed(kind, seed - 1)).out);
      }
    }
}

TEST(Seatgen, WantAndAtLeastPlainHold) {
  const long cap = 100000000;
  for (int seed = 1; seed <= 3; ++seed) {
    for (auto [want, answer] : {std::pair{"seated", 1}, std::pair{"none", 0}}) {
      Result g = gen(with_seed({"--family", "dense", "--rows", "3", "--cols", "4", "--chance", "0.55", "--want", want}, seed));
      ASSERT_EQ(g.status, 0) << g.err;
      long nodes;
      EXPECT_EQ(plain_answer(g.out, cap, nodes), answer) << want << "\n" << g.out;
    }
    Result g = gen(with_seed({"--family", "dense", "--rows", "4", "--cols", "4", "--chance", "0.55",
                              "--at-least-plain", "5000", "--plain-nodes", "--plain-cap", "100000000"}, seed));
    ASSERT_EQ(g.status, 0) << g.err;
    long nodes;
    ASSERT_GE(plain_answer(g.out, cap, nodes), 0) << g.out;
    EXPECT_GE(nodes, 5000);
    EXPECT_EQ(g.err, "plain search: " + std::to_string(nodes) + " nodes\r\n");
  }
  // --want none alone: the default family and grid at its own default
  // chance.  The plain search takes minutes on these, so the program says.
  for (int seed = 1; seed <= 3; ++seed) {
    Result g = gen(with_seed({"--want", "none"}, seed));
    ASSERT_EQ(g.status, 0) << g.err;
    EXPECT_EQ(run(SEATSOLVER, {}, {{"enemy.inp", g.out}}).out, "not found\r\n") << g.out;
  }
  Result capped = gen({"--family", "chain", "--rows", "11", "--cols", "11", "--plain-nodes", "--plain-cap", "10"});
  EXPECT_EQ(capped.status, 0);
  EXPECT_EQ(capped.err, "plain search: more than 10 nodes\r\n");
}

TEST(Seatgen, BudgetSkipsTheDrawsItLeavesUndecided) {
  // With no nodes beyond the first placements, only the easy draws are
  // decided; the instance written is one of them and has what was asked.
  for (int seed = 1; seed <= 3; ++seed) {
    Result g = gen(with_seed({"--family", "dense", "--rows", "3", "--cols", "4", "--chance", "0.55", "--want", "none", "--nodes", "0"}, seed));
    ASSERT_EQ(g.status, 0) << g.err;
    EXPECT_TRUE(g.err.starts_with("seatgen: ") && g.err.ends_with(" draws undecided within 0 nodes of the seating search, skipped\r\n") &&
                g.err.find("seatgen: 0 ") == std::string::npos) << g.err;
    prepare(testkit::load(g.out, solver_limits), 1);
    EXPECT_EQ(first_seating_within(0).found, 0) << g.out;
    long nodes;
    EXPECT_EQ(plain_answer(g.out, 100000000, nodes), 0) << g.out;
  }
}

TEST(Seatgen, GivesUpAndSaysSo) {
  // Everyone an enemy of everyone on 3 x 3: nothing is ever seated.
  Result g = gen({"--rows", "3", "--cols", "3", "--chance", "1", "--want", "seated", "--tries", "5"});
  EXPECT_EQ(g.status, 1);
  EXPECT_EQ(g.out, "");
  EXPECT_EQ(g.err, "seatgen: no instance had what was asked in 5 draws\r\n");
}

TEST(Seatgen, BadCommandLines) {
  const Args lines[] = {{"--family", "ring"}, {"--rows", "12"}, {"--rows", "0"}, {"--cols"}, {"--chance", "1.5"},
                        {"--chance", "x"},    {"--seed", "-1"}, {"--want", "some"}, {"--tries", "0"},
                        {"--family", "regular", "--enemies", "3"}, {"--family", "chain", "--enemies", "11"},
                        {"--family", "group", "--rows", "3", "--cols", "3", "--group", "10"}, {"--seed", "18446744073709551619"},
                        {"--budget", "5"},    {"--nodes", "x"},  {"extra"},        {"--help", "--rows", "3"}};
  for (const Args& line : lines) {
    Result g = gen(line);
    SCOPED_TRACE(line[0]);
    EXPECT_EQ(g.status, 2);
    EXPECT_EQ(g.out, "");
    EXPECT_TRUE(g.err.starts_with("usage: seatgen") || g.err.starts_with("seatgen: --")) << g.err;
    EXPECT_EQ(g.err.find('\n'), g.err.size() - 1) << g.err;  // one line
    EXPECT_TRUE(g.err.ends_with("\r\n")) << g.err;
  }
}

// Every seed from 0 to the largest is taken, and a suite's seeds wrap
// around past the largest: its second test is seed 0's instance.
TEST(Seatgen, SeedsTheirWholeRange) {
  Result largest = gen({"--seed", "18446744073709551615"});
  EXPECT_EQ(largest.status, 0) << largest.err;
  EXPECT_NE(largest.out, gen({"--seed", "0"}).out);
  Result r = run(SEATGEN, {"--suite", "set", "--count", "2", "--seed", "18446744073709551615"}, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.files["set/01.in"], lf_lines(largest.out));
  EXPECT_EQ(r.files["set/02.in"], lf_lines(gen({"--seed", "0"}).out));
}

TEST(Seatgen, UnwritableOutputIsStatusOne) {
  expect_closed_pipe(SEATGEN, {}, {{}, {"--family", "chain"}}, 1, "seatgen: standard output cannot be written\r\n");
}

// ---- Test sets (--suite) ------------------------------------------------------

// Groups of a plan, with a comment and a blank line among them; their
// options as a command line, for the tests made alone.
const char plan_text[] =
    "# dense ones without a seating, then chains and a seated random one\n"
    "2 --family dense --rows 4 --cols 4 --chance 0.6 --want none\n"
    "\n"
    "1 --family chain --rows 5 --cols 6 --enemies 5   # no randomness\n"
    "1 --family chain --rows 5 --cols 6 --enemies 4\n"
    "1 --family random --rows 3 --cols 4 --chance 0.3 --want seated\n";
const Args plan_lines[] = {{"--family", "dense", "--rows", "4", "--cols", "4", "--chance", "0.6", "--want", "none"},
                           {"--family", "dense", "--rows", "4", "--cols", "4", "--chance", "0.6", "--want", "none"},
                           {"--family", "chain", "--rows", "5", "--cols", "6", "--enemies", "5"},
                           {"--family", "chain", "--rows", "5", "--cols", "6", "--enemies", "4"},
                           {"--family", "random", "--rows", "3", "--cols", "4", "--chance", "0.3", "--want", "seated"}};

// The summary without its time column, the last of each row.
std::string untimed(const std::string& summary) {
  std::string kept;
  std::size_t at = 0;
  for (std::size_t end; (end = summary.find('\n', at)) != std::string::npos; at = end + 1) {
    std::string row = summary.substr(at, end - at);
    kept += row.substr(0, at == 0 ? row.size() : row.rfind(' ')) + "\n";
  }
  return kept;
}

// Every test of a suite in dir (file names from 1 to tests): its instance
// is seatgen's alone with made[i]'s options and the seed plus i, and its
// answer is what seatsolver writes for it, which the checker accepts.
void expect_tests(const Files& files, const std::string& dir, std::size_t tests, const std::vector<Args>& made, int seed) {
  for (std::size_t i = 0; i < tests; ++i) {
    std::string name = dir + (tests > 99 && i < 99 ? "0" : "") + (i < 9 ? "0" : "") + std::to_string(i + 1);
    SCOPED_TRACE(name);
    ASSERT_TRUE(files.contains(name + ".in") && files.contains(name + ".ans"));
    const std::string &in = files.at(name + ".in"), &ans = files.at(name + ".ans");
    if (i < made.size()) {
      EXPECT_EQ(in, lf_lines(gen(with_seed(made[i], seed + static_cast<int>(i))).out));
    }
    // The set's files are LF, seatsolver's own CR LF.
    Result solved = run(SEATSOLVER, {"--in", "x.in", "--out", "x.out"}, {{"x.in", in}});
    EXPECT_EQ(ans, lf_lines(solved.status == 1 ? solved.out : solved.files["x.out"]));
    EXPECT_EQ(ans == "not found\n", solved.status == 1);
    EXPECT_EQ(in.find('\r'), std::string::npos);
    EXPECT_EQ(ans.find('\r'), std::string::npos);
    Result judged = run(SEATJUDGE, {"--checker", "testlib", "in", "out", "ans"}, {{"in", in}, {"out", ans}, {"ans", ans}});
    EXPECT_EQ(judged.status, 0) << judged.err;
  }
}

TEST(Suite, FromAPlanTheSameBytesAndTheSolversAnswers) {
  Result r = run(SEATGEN, {"--suite", "set", "--plan", "plan.txt", "--seed", "7", "--plain-cap", "1000000"}, {{"plan.txt", plan_text}});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  ASSERT_EQ(r.files.size(), 12u);  // the plan, five tests of two files, the summary
  expect_tests(r.files, "set/", 5, {std::begin(plan_lines), std::end(plan_lines)}, 7);
  // The summary's answer and plain columns, checked by the plain search.
  std::string summary = untimed(r.files["set/summary.txt"]);
  EXPECT_TRUE(summary.starts_with("test size pairs answer plain ms\n")) << summary;
  for (int i = 1; i <= 5; ++i) {
    std::string name = "0" + std::to_string(i);
    long nodes;
    int answer = plain_answer(r.files["set/" + name + ".in"], 1000000, nodes);
    EXPECT_EQ(answer == 1, r.files["set/" + name + ".ans"] != "not found\n");
    std::string row = summary.substr(summary.find("\n" + name + " ") + 1);
    row = row.substr(0, row.find('\n'));
    std::string tail = std::string(answer == 1 ? " seated " : " none ") + (answer < 0 ? ">1000000" : std::to_string(nodes));
    EXPECT_TRUE(row.ends_with(tail)) << row << " should end in" << tail;
  }
  // Digest of every file, names and bytes, the times left out: made once by
  // this program.
  std::string all;
  for (const auto& [name, bytes] : r.files) all += name + "\n" + (name == "set/summary.txt" ? summary : bytes);
  EXPECT_EQ(testkit::digest(all), 0xdd445d6636f15bc2u) << std::hex << testkit::digest(all) << "\n" << summary;
}

TEST(Suite, FromTheCommandLineNumberedAsTheSetGrows) {
  const Args kind = {"--family", "regular", "--rows", "3", "--cols", "4", "--enemies", "2"};
  Args line = {"--suite", "set", "--count", "3", "--seed", "4"};
  line.insert(line.end(), kind.begin(), kind.end());
  Result r = run(SEATGEN, line, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.files.size(), 7u);
  expect_tests(r.files, "set/", 3, {kind, kind, kind}, 4);
  // Past 99 tests every name has three digits.
  r = run(SEATGEN, {"--suite", "big", "--count", "100", "--rows", "2", "--cols", "3", "--plain-cap", "1000"}, {});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.files.size(), 201u);
  EXPECT_TRUE(r.files.contains("big/001.in") && r.files.contains("big/100.ans"));
  expect_tests(r.files, "big/", 100, {{"--rows", "2", "--cols", "3"}}, 1);
}

// A 1 x 2 grid has two instances: a seed that repeats one is passed over,
// and a third test cannot be made.  A chain is the same at every seed.
TEST(Suite, HoldsNoInstanceTwice) {
  const Args grid = {"--rows", "1", "--cols", "2"};
  Args line = {"--suite", "set", "--count", "2"};
  line.insert(line.end(), grid.begin(), grid.end());
  Result r = run(SEATGEN, line, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "seatgen: test 02: seed 2 repeats test 01; seed 3 taken\r\n");
  EXPECT_EQ(r.files["set/02.in"], lf_lines(gen(with_seed(grid, 3)).out));
  EXPECT_NE(r.files["set/01.in"], r.files["set/02.in"]);
  line[3] = "3";
  r = run(SEATGEN, line, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "seatgen: test 02: seed 2 repeats test 01; seed 3 taken\r\nseatgen: test 03: seeds 4 to 1003 repeat tests of the set\r\n");
  EXPECT_FALSE(r.files.contains("set/summary.txt"));
  r = run(SEATGEN, {"--suite", "set", "--count", "2", "--family", "chain"}, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "seatgen: test 02: seed 2 repeats test 01 (chain is one instance for a grid and D)\r\n");
}

TEST(Suite, BadPlansAndCommandLines) {
  const struct {
    const char* plan;  // the plan file's text, null for none
    Args args;         // after --suite set
    int status;
    std::string err;
  } cases[] = {
      {nullptr, {"--plan", "plan.txt"}, 2, "seatgen: plan.txt cannot be read\r\n"},
      {nullptr, {"--plan", "."}, 2, "seatgen: . cannot be read\r\n"},
      {"# nothing\n\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt plans no tests\r\n"},
      {"x --rows 3\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:1: needs a count of tests from 1 to 10000, then the options\r\n"},
      {"1\n0 --rows 3\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:2: needs a count of tests from 1 to 10000, then the options\r\n"},
      {"1 --rows 3\n\n2 --rows 12\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:3: --rows 12: needs a number of rows from 1 to 11\r\n"},
      {"1 --family regular --enemies 3\n", {"--plan", "plan.txt"}, 2,
       "seatgen: plan.txt:1: --enemies for regular needs an even number below the persons\r\n"},
      {"1 --count 2\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:1: --count is not an option of a test\r\n"},
      {"1 --help\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:1: --help is not an option of a test\r\n"},
      {"1 --rows 3 --cols 3 --rows=4\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:1: --rows is given twice\r\n"},
      {"1 --rows\n", {"--plan", "plan.txt"}, 2, "seatgen: plan.txt:1: --rows needs a number of rows from 1 to 11\r\n"},
      {"1\n", {"--plan", "plan.txt", "--count", "2"}, 2, "seatgen: --count or --plan, not both\r\n"},
      {nullptr, {"--count", "0"}, 2, "seatgen: --count 0: needs a number from 1 to 10000\r\n"},
      {nullptr, {"--rows", "12"}, 2, "seatgen: --rows 12: needs a number of rows from 1 to 11\r\n"},
      {nullptr, {"--package", "p"}, 2, "seatgen: --suite or --package, not both\r\n"},
      {nullptr, {"--format", "legacy"}, 2, "seatgen: --format needs --package\r\n"},
  };
  for (const auto& c : cases) {
    Args line = {"--suite", "set"};
    line.insert(line.end(), c.args.begin(), c.args.end());
    Files files;
    if (c.plan) files["plan.txt"] = c.plan;
    Result r = run(SEATGEN, line, files);
    SCOPED_TRACE(c.err);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.files, files);  // no directory made, nothing written
  }
  for (const Args& line : {Args{"--count", "2"}, Args{"--plan", "plan.txt"}}) {
    Result r = gen(line);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "seatgen: --count and --plan need --suite or --package\r\n");
  }
  Result r = gen({"--suite"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "seatgen: --suite needs a directory\r\n");
  // A directory that cannot be made, and a test that cannot be drawn: status 1.
  r = run(SEATGEN, {"--suite", "file/set"}, {{"file", ""}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "seatgen: file/set: the directory cannot be made\r\n");
  r = run(SEATGEN, {"--suite", "set", "--count", "2", "--rows", "3", "--cols", "3", "--chance", "1", "--want", "seated", "--tries", "5"}, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "seatgen: test 01: no instance had what was asked in 5 draws\r\n");
  // A plan line's option read over the command line's is no repeat.
  r = run(SEATGEN, {"--suite", "set", "--plan", "plan.txt", "--rows", "3"}, {{"plan.txt", "1 --rows 2 --cols 2\n"}});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.files["set/01.in"].starts_with("2 2 ")) << r.files["set/01.in"];  // the plan's grid
}

}  // namespace
