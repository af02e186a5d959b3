#include "pilegen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "blackbox.h"
#include "digest.h"
#include "plain.h"

namespace {

const std::string usage_line =
    "usage: pilegen [--seed N] [--nodes N] [--draws K] [--answer FILE] (--total T | --bits B | --hardest T)";

// Every kind of problem, with the digest of the file written: the same bytes
// on every machine and compiler.  The last is cut short by its node budget,
// unproven, and as reproducible as the rest.
struct Stored {
  std::vector<std::string> args;  // the command line
  std::uint64_t digest;           // testkit::digest of standard output
};

const Stored stored[] = {
    {{"--total", "1000"}, 0x75e07aaa9253fc6a},
    {{"--total", "2147483647", "--seed", "99"}, 0xcbc7087497870538},
    {{"--bits", "24", "--seed", "5"}, 0xcb0360628e8ce542},
    {{"--hardest", "777"}, 0x97a8d6bccd2a01b6},
    {{"--hardest", "123456", "--draws", "5", "--seed", "3"}, 0xa4fa8f1f3bd158e4},
    {{"--total", "1000000000", "--seed", "8", "--nodes", "1000"}, 0xd23ad98a3fb4c3a6},
};

TEST(Pilegen, SameSeedSameBytes) {
  for (const Stored& s : stored) {
    Result r = run(PILEGEN, s.args, {});
    SCOPED_TRACE(s.args[1]);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(r.out, std::regex(R"(\d+ \d+ \d+\r\n\d+\r\n)"))) << r.out;
    EXPECT_EQ(testkit::digest(r.out), s.digest) << r.out;
    EXPECT_EQ(run(PILEGEN, s.args, {}).out, r.out);
  }
}

// pilesolver, given the file, proves the same count: its --reference writes
// the file again byte for byte, and its --answer the answer that pilegen's
// --answer wrote, which leaves the problem as it was.  A count pilegen could
// not prove is said so.
TEST(Pilegen, ReferenceCountAndAnswerAreWhatPilesolverFinds) {
  for (const Stored& s : stored) {
    std::vector<std::string> args = s.args;
    for (std::string a : {"--answer", "ans"}) args.push_back(a);
    Result made = run(PILEGEN, args, {});
    SCOPED_TRACE(made.out);
    EXPECT_EQ(testkit::digest(made.out), s.digest);
    std::string nodes = "20000000";
    for (std::size_t k = 0; k + 1 < s.args.size(); ++k)
      if (s.args[k] == "--nodes") nodes = s.args[k + 1];
    Result solved = run(PILESOLVER, {"--nodes", nodes, "--reference", "--answer", "a", "p"}, {{"p", made.out}});
    EXPECT_EQ(solved.out, made.out);
    EXPECT_EQ(made.files, (Files{{"ans", solved.files["a"]}}));
    bool proven = solved.err.starts_with("shortest: ");
    EXPECT_EQ(made.err.starts_with("shortest: "), proven) << made.err << solved.err;
    if (!proven) {
      EXPECT_TRUE(made.err.starts_with("pilegen: not proven within " + nodes + " nodes")) << made.err;
    }
  }
}

// The first line of text, its line end included.
std::string first_line(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// Against the exhaustive searches: seed s gives the s-th problem of its
// total ranked by shortest count, the amounts sorted, another one for each
// seed until all are taken and then around; random problems get their true
// shortest count.
TEST(Pilegen, CountsAgreeWithTheExhaustiveSearch) {
  // The total, and how many seeds from 1 on to try: 10 has 8 problems.
  const std::pair<int, std::uint64_t> totals[] = {{3, 4}, {4, 4}, {10, 13}, {97, 13}, {500, 13}, {2048, 13}};
  for (auto [total, seeds] : totals) {
    pilesearch::Distances d(total);
    std::vector<int> counts;  // of every sorted problem with no pile empty
    for (int a = 1; 3 * a <= total; ++a)
      for (int b = a; 2 * b <= total - a; ++b) counts.push_back(d(a, b));
    std::vector<pilesearch::Piles> made;
    for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
      pilegen::Made m = pilegen::make({pilegen::Request::hardest, static_cast<std::uint64_t>(total), seed, 20000000, 1});
      SCOPED_TRACE(testing::Message() << total << " seed " << seed);
      const pilesearch::Piles& p = m.piles;
      ASSERT_TRUE(p[0] >= 1 && p[0] <= p[1] && p[1] <= p[2] && p[0] + p[1] + p[2] == std::uint32_t(total));
      int moves = d(static_cast<int>(p[0]), static_cast<int>(p[1]));
      EXPECT_EQ(static_cast<int>(m.answer.moves.size()), moves);
      EXPECT_EQ(m.answer.bound, moves);
      std::size_t rank = made.size() % counts.size();
      if (made.size() < counts.size()) {
        EXPECT_EQ(std::count(made.begin(), made.end(), p), 0);
        // rank problems come before it: all those of more moves, and none of fewer.
        auto more = static_cast<std::size_t>(std::count_if(counts.begin(), counts.end(), [&](int c) { return c > moves; }));
        auto as_many = static_cast<std::size_t>(std::count_if(counts.begin(), counts.end(), [&](int c) { return c >= moves; }));
        EXPECT_LE(more, rank);
        EXPECT_LT(rank, as_many);
      } else {
        EXPECT_EQ(p, made[rank]);
      }
      made.push_back(p);
    }
  }
  // At 10000 the first is the first of most_moves: 10000 takes a second.
  pilesearch::Piles first;
  int most = pilesearch::most_moves(10000, &first);
  pilegen::Made hardest = pilegen::make({pilegen::Request::hardest, 10000, 1, 20000000, 1});
  EXPECT_EQ(hardest.piles, first);
  EXPECT_EQ(static_cast<int>(hardest.answer.moves.size()), most);
  for (int total : {3, 5, 64, 301}) {
    pilesearch::Distances d(total);
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
      pilegen::Made m = pilegen::make({pilegen::Request::total, static_cast<std::uint64_t>(total), seed, 20000000, 1});
      EXPECT_GE(m.piles[0] * m.piles[1] * m.piles[2], 1u);
      EXPECT_EQ(static_cast<int>(m.piles[0] + m.piles[1] + m.piles[2]), total);
      EXPECT_EQ(static_cast<int>(m.answer.moves.size()), d(static_cast<int>(m.piles[0]), static_cast<int>(m.piles[1])));
    }
  }
}

// Bits give totals of that size; the smallest, 2 bits, is raised to 3.
TEST(Pilegen, BitsGiveTotalsOfThatSize) {
  for (std::uint64_t bits : {2, 3, 17, 31}) {
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
      pilegen::Made m = pilegen::make({pilegen::Request::bits, bits, seed, 0, 1});
      std::uint64_t total = std::uint64_t{m.piles[0]} + m.piles[1] + m.piles[2];
      EXPECT_GE(total, bits == 2 ? 3 : std::uint64_t{1} << (bits - 1));
      EXPECT_LT(total, std::uint64_t{1} << bits);
    }
  }
}

// A suite: its files, in the order of the kinds given, are the problems made
// alone with the seed counted up, each beside the answer pilesolver writes
// with the same nodes, which the checker takes as the jury's answer and
// gives full marks; the summary lists them.
TEST(Suite, NumbersTheProblemsMadeAloneWithTheirAnswersAndSumsThemUp) {
  Result r = run(PILEGEN, {"--suite", "set", "--count", "2", "--seed", "7", "--total", "500", "--hardest", "40", "--bits",
                           "30", "--nodes", "3000"},
                 {});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::vector<std::string>> alone = {
      {"--total", "500"}, {"--total", "500"}, {"--hardest", "40"}, {"--hardest", "40"}, {"--bits", "30"}, {"--bits", "30"}};
  std::string unproven;
  for (std::size_t k = 0; k < alone.size(); ++k) {
    std::vector<std::string> args = alone[k];
    for (std::string a : {"--nodes", "3000", "--seed"}) args.push_back(a);
    args.push_back(std::to_string(7 + k));
    Result one = run(PILEGEN, args, {});
    std::string number = "0";  // "01" to "06", appended: GCC 12 sees a false overlap (-Wrestrict) in "0" + std::string
    number += std::to_string(k + 1);
    std::string name = "set/" + number;
    std::string in = r.files[name + ".in"], ans = r.files[name + ".ans"];
    // A test's input is the amounts alone, its answer pilesolver's; both LF.
    EXPECT_EQ(in, lf_lines(first_line(one.out))) << name;
    EXPECT_EQ(ans, lf_lines(run(PILESOLVER, {"--nodes", "3000", "p"}, {{"p", in}}).out)) << name;
    if (!one.err.starts_with("shortest")) unproven += number + ": " + one.err;
    Result testlib = run(PILEJUDGE, {"--checker", "testlib", "in", "out", "ans"}, {{"in", in}, {"out", ans}, {"ans", ans}});
    EXPECT_EQ(testlib.status, 0) << name;
    EXPECT_EQ(testlib.err, "ok O.K.! result = 10\n") << name;
    Result kattis = run(PILEJUDGE, {"--checker", "kattis", "in", "ans", "fb"}, {{"in", in}, {"ans", ans}, {"fb/", ""}}, ans);
    EXPECT_EQ(kattis.status, 42) << name;
    EXPECT_EQ(kattis.files["fb/judgemessage.txt"], "O.K.! result = 10\n") << name;
  }
  EXPECT_EQ(r.files.size(), 2 * alone.size() + 1);
  EXPECT_EQ(testkit::digest(r.files["set/summary.txt"]), 0x8c1f5343d57b4743u) << r.files["set/summary.txt"];
  EXPECT_FALSE(unproven.empty());  // the 30-bit ones are cut short by 3000 nodes
  EXPECT_EQ(r.err, unproven + "6 problems, " + std::to_string(std::count(unproven.begin(), unproven.end(), '\n')) +
                       " of them unproven\r\n");
  // A suite's directory that is a file or under a missing one, or an
  // answer's name taken by a directory.
  struct Blocked {
    Files files;      // the directory before the run
    const char* dir;  // --suite
    std::string err;  // the message after "pilegen: "
  };
  for (const Blocked& b : {Blocked{{{"set", ""}}, "set", "set: the directory cannot be made"},
                           Blocked{{}, "none/set", "none/set: the directory cannot be made"},
                           Blocked{{{"set/01.ans/", ""}}, "set", "set/01.ans cannot be written"}}) {
    Result blocked = run(PILEGEN, {"--suite", b.dir, "--total", "9"}, b.files);
    EXPECT_EQ(blocked.status, 1);
    EXPECT_EQ(blocked.err, "pilegen: " + b.err + "\r\n");
  }
}

// Total 6 has three problems up to order: seeds that repeat one are passed
// over, and the tests after follow on from the seed taken; total 5 has two,
// so a third test cannot be made.
TEST(Suite, HoldsNoProblemTwice) {
  Result r = run(PILEGEN, {"--suite", "set", "--count", "3", "--seed", "5", "--total", "6"}, {});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err,
            "test 02: seeds 6 to 9 repeat tests of the set; seed 10 taken\r\n"
            "test 03: seed 11 repeats test 02; seed 12 taken\r\n"
            "3 problems, 0 of them unproven\r\n");
  std::set<std::string> sorted;
  for (auto [test, seed] : {std::pair{"01", "5"}, std::pair{"02", "10"}, std::pair{"03", "12"}}) {
    std::string in = r.files[std::string("set/") + test + ".in"];
    EXPECT_EQ(in, lf_lines(first_line(run(PILEGEN, {"--total", "6", "--seed", seed}, {}).out))) << test;
    std::vector<int> amounts(3);
    std::sscanf(in.c_str(), "%d %d %d", &amounts[0], &amounts[1], &amounts[2]);
    std::sort(amounts.begin(), amounts.end());
    sorted.insert(std::to_string(amounts[0]) + std::to_string(amounts[1]) + std::to_string(amounts[2]));
  }
  EXPECT_EQ(sorted.size(), 3u);

  r = run(PILEGEN, {"--suite", "set", "--count", "3", "--total", "5"}, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "pilegen: test 03: seeds 3 to 1002 repeat tests of the set; the kind has no other problems\r\n");
  EXPECT_EQ(r.files.count("set/summary.txt"), 0u);
}

// Asking more of a total's hardest problems than it has is told before
// anything is written, with how many there are.
TEST(Pilegen, MoreHardestProblemsThanThereAreRefusedFirst) {
  for (const char* set : {"--suite", "--package"}) {
    Result r = run(PILEGEN, {set, "set", "--count", "30", "--hardest", "12", "--hardest", "40", "--hardest", "12"}, {});
    EXPECT_EQ(r.status, 1) << set;
    EXPECT_EQ(r.err, "pilegen: total 12 has 12 problems, 3 of them needing the most moves, 3; --hardest 12 asks for 60\r\n");
    EXPECT_TRUE(r.files.empty()) << set;
  }
}

// --answer as pilesolver's: a file that cannot be made costs no search, one
// that cannot be written leaves standard output empty; status 1 for both.
TEST(Pilegen, AnswerFileThatCannotBeWritten) {
  for (const char* bad : {"d", "/dev/full"}) {
    Result r = run(PILEGEN, {"--hardest", "777", "--answer", bad}, {{"d/", ""}});
    EXPECT_EQ(r.status, 1) << bad;
    EXPECT_EQ(r.out, "") << bad;
    EXPECT_EQ(r.err, "pilegen: " + std::string(bad) + " cannot be written\r\n");
  }
}

TEST(CommandLine, BadOnesGetTheUsageOrAMessageAndStatusTwo) {
  expect_usage_error(PILEGEN, usage_line, {},
                     {{}, {"--seed", "3"}, {"--total", "9", "--bits", "4"}, {"--frob"}, {"9"}, {"-h", "--total", "9"},
                      {"--count", "2", "--total", "9"}, {"--suite", "d"}, {"--suite", "d", "--total", "9", "--answer", "a"},
                      {"--package", "d", "--suite", "e", "--total", "9"}, {"--package", "d", "--count", "2"},
                      {"--package", "d", "--answer", "a"}});
  struct Refused {
    std::vector<std::string> args;
    std::string err;
  };
  const Refused refused[] = {
      {{"--total", "2"}, "pilegen: --total 2: not a whole number from 3 to 2147483647\r\n"},
      {{"--total", "2147483648"}, "pilegen: --total 2147483648: not a whole number from 3 to 2147483647\r\n"},
      {{"--bits=32"}, "pilegen: --bits 32: not a whole number from 2 to 31\r\n"},
      {{"--total", "9", "--seed", "-1"}, "pilegen: --seed -1: not a whole number from 0 to 18446744073709551615\r\n"},
      {{"--hardest", "9", "--draws", "0"}, "pilegen: --draws 0: not a whole number from 1 to 1000000\r\n"},
      {{"--total", "9", "--nodes"}, "pilegen: --nodes needs a number\r\n"},
      {{"--total", "9", "--suite="}, "pilegen: --suite needs a directory\r\n"},
      {{"--total", "9", "--answer"}, "pilegen: --answer needs a file\r\n"},
      {{"--answer=", "--total", "9"}, "pilegen: --answer needs a file\r\n"},
      {{"--suite", "d", "--total", "9", "--count", "0"}, "pilegen: --count 0: not a whole number from 1 to 10000\r\n"},
      {{"--total", "9", "--pass-fail"}, "pilegen: --format and --pass-fail need --package\r\n"},
      {{"--suite", "d", "--total", "9", "--format", "legacy"}, "pilegen: --format and --pass-fail need --package\r\n"},
      {{"--package", "d", "--format", "2024"}, "pilegen: --format 2024: needs 2023-07, 2025-09 or legacy\r\n"},
      {{"--package", "d", "--format", "2025-09"},
       "pilegen: --format 2025-09 needs --pass-fail: a scored package is written in 2023-07 or legacy\r\n"},
  };
  for (const Refused& r : refused) {
    Result got = run(PILEGEN, r.args, {});
    EXPECT_EQ(got.status, 2);
    EXPECT_EQ(got.out, "");
    EXPECT_EQ(got.err, r.err);
  }
}

TEST(CommandLine, ClosedPipe) {
  expect_closed_pipe(PILEGEN, {}, {{"--total", "10"}, {"--help"}, {"--version"}}, 1,
                     "pilegen: standard output cannot be written\r\n");
}

}  // namespace
