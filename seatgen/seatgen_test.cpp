// seatgen run as a program: its bytes for a seed, its instances read by both
// seating programs, and what --want and --at-least-plain promise, checked by
// the plain search in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox.h"
#include "digest.h"
#include "judge_limits.h"
#include "plain.h"
#include "scratch.h"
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
  testkit::load(text, solver_limits);
  plain_steps = cap;
  int r = plain(1);
  nodes = cap - plain_steps;
  return r;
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
      if (line[1] == "regular") {
        // Each pair stands in one row of the model: count it at both persons.
        testkit::load(g.out, solver_limits);
        std::vector<int> degree(cells() + 1);
        for (int p = 1; p <= cells(); ++p)
          for (int s = 1; s <= e[p][0]; ++s) ++degree[p], ++degree[e[p][s]];
        for (int p = 1; p <= cells(); ++p) EXPECT_EQ(degree[p], 4) << "person " << p;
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
    EXPECT_EQ(g.err, "plain search: " + std::to_string(nodes) + " nodes\n");
  }
  Result capped = gen({"--family", "chain", "--rows", "11", "--cols", "11", "--plain-nodes", "--plain-cap", "10"});
  EXPECT_EQ(capped.status, 0);
  EXPECT_EQ(capped.err, "plain search: more than 10 nodes\n");
}

TEST(Seatgen, GivesUpAndSaysSo) {
  // Everyone an enemy of everyone on 3 x 3: nothing is ever seated.
  Result g = gen({"--rows", "3", "--cols", "3", "--chance", "1", "--want", "seated", "--tries", "5"});
  EXPECT_EQ(g.status, 1);
  EXPECT_EQ(g.out, "");
  EXPECT_EQ(g.err, "seatgen: no instance had what was asked in 5 draws\n");
}

TEST(Seatgen, BadCommandLines) {
  const Args lines[] = {{"--family", "ring"}, {"--rows", "12"}, {"--rows", "0"}, {"--cols"}, {"--chance", "1.5"},
                        {"--chance", "x"},    {"--seed", "-1"}, {"--want", "some"}, {"--tries", "0"},
                        {"--family", "regular", "--enemies", "3"}, {"--family", "chain", "--enemies", "11"},
                        {"--family", "group", "--rows", "3", "--cols", "3", "--group", "10"}, {"--seed", "18446744073709551619"},
                        {"--nodes", "5"},     {"extra"},        {"--help", "--rows", "3"}};
  for (const Args& line : lines) {
    Result g = gen(line);
    SCOPED_TRACE(line[0]);
    EXPECT_EQ(g.status, 2);
    EXPECT_EQ(g.out, "");
    EXPECT_TRUE(g.err.starts_with("usage: seatgen") || g.err.starts_with("seatgen: --")) << g.err;
  }
  Result help = gen({"--help"}), version = gen({"--version"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with("usage: seatgen")) << help.out;
  EXPECT_EQ(version.out, "seatgen " PROGRAM_VERSION "\n");
}

TEST(Seatgen, UnwritableOutputIsStatusOne) {
  expect_closed_pipe(SEATGEN, {}, {{}, {"--family", "chain"}}, 1, "seatgen: standard output cannot be written\n");
}

}  // namespace
