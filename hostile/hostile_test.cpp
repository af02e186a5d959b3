// The programs on hostile files: 20 MB tokens, 20 MB of white space,
// binary and NUL bytes, byte 26 first, instances at the full capacity and
// the longest answer.  Each run must end normally with the program's text,
// and its peak memory must stay within a few megabytes of a run on a tiny
// input, whatever the size of the files: the programs read only what they
// need.  The big files are made at run time.
//
// And all six under a limit on their address space (a shell's ulimit -v):
// a run either does what it does without the limit or, where the memory it
// needs is not there, says so in one line and ends with status 3; never by
// a signal.
#include <gtest/gtest.h>

#include <functional>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "blackbox.h"
#include "instance.h"
#include "instance_text.h"

namespace {

constexpr std::size_t big = 20 << 20;
constexpr long slack_kb = 4096;  // more than any buffer the programs keep, far less than a file

std::string times(std::size_t n, char c) { return std::string(n, c); }

// Every white-space byte, CR included.
std::string white_space(std::size_t n) {
  const std::string kinds = " \t\n\v\f\r";
  std::string s(n, ' ');
  for (std::size_t k = 0; k < n; ++k) s[k] = kinds[k % kinds.size()];
  return s;
}

// Random bytes after a first byte that cannot begin a number.
std::string binary(std::size_t n) {
  std::mt19937 rng(26);
  std::string s(n, '\xff');
  for (std::size_t k = 1; k < n; ++k) s[k] = static_cast<char>(rng());
  return s;
}

// A leading 0 followed by octal digits: 20 MB of zeros, then the value.
std::string long_octal(const std::string& digits) { return times(big, '0') + digits; }

// 20 MB of nines: 10^k is 0 modulo 2^32 from k = 32 on, so the token wraps
// to 10^n - 1 = -1.
const std::string minus_one = times(big, '9');

std::string identity_grid(int rows, int cols) {
  return testkit::grid_text(rows, cols, [cols](int i, int j) { return i * cols + j + 1; }, "\r\n");
}

// 12 x 12: distances 2..11 never put side by side (side by side is 1 or 12
// apart); 20 enemies each.
std::string judge_capacity() { return testkit::full_instance(12, 12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0); }
// 11 x 11: distances 2..10 and 12, 20 enemies each, and a 0 makes 21.  The
// row-major grid is found without any backtracking.
std::string solver_capacity() { return testkit::full_instance(11, 11, {2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 1); }

// The longest answer: 32767 moves between piles 1 and 2 of 2 1 0, each
// legal, none emptying its source.
std::string longest_answer() {
  std::string s = "32767\n";
  for (int k = 0; k < 32767; ++k) s += k % 2 ? "2 1\n" : "1 2\n";
  return s;
}

struct Case {
  const char* name;
  const char* program;
  std::vector<std::string> args;
  std::function<Files()> files;      // made when the case runs
  std::function<std::string()> in;   // standard input
  std::string out;                   // standard output, byte for byte
  std::optional<std::string> grid = std::nullopt;  // seatsolver: "enemy.out" afterwards
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Peak memory of each program on a tiny input.
long tiny_peak(const std::string& program) {
  static std::map<std::string, long> peaks;
  auto [at, added] = peaks.try_emplace(program, 0);
  if (added) {
    Files files{{"enemy.inp", "2 2 1 1 1 2"}, {"enemy.out", "1 3 4 2"}, {"p", "3 5 8 3"}, {"a", "1 2 1"}};
    at->second = run(program, {"p", "a"}, files).peak_kb;
  }
  return at->second;
}

class Hostile : public testing::TestWithParam<Case> {};

TEST_P(Hostile, GivesTheTextInLittleMemory) {
  const Case& c = GetParam();
  Result r = run(c.program, c.args, c.files(), c.in ? c.in() : "");
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  if (std::string(c.program) == SEATSOLVER) {
    auto grid = r.files.find("enemy.out");
    if (c.grid)
      EXPECT_TRUE(grid != r.files.end() && grid->second == *c.grid);
    else
      EXPECT_TRUE(grid == r.files.end());
  }
  long tiny = tiny_peak(c.program);
  ASSERT_GT(tiny, 0);
  ASSERT_GT(r.peak_kb, 0);
  EXPECT_LT(r.peak_kb - tiny, slack_kb) << "peak " << r.peak_kb << " kB, on a tiny input " << tiny << " kB";
}

const std::string ok = "O.K.!\r\n", unreadable = "enemy.inp cannot be read\r\n";
const std::string road = "2 2 1 1 1 2", road_grid = "1 3 \r\n4 2 \r\n";
const std::string pile_head = "p\r\n3 5 8 3\r\na\r\nprep=3 n=3\r\n", pile_ok = "O.K.!\r\nresult = 10\r\n";
const std::string moves = "3 2 1 3 1 2 3";

Files judge(std::string instance, std::string grid) { return {{"enemy.inp", instance}, {"enemy.out", grid}}; }
Files solve(std::string instance) { return {{"enemy.inp", instance}}; }
Files piles(std::string problem, std::string answer) { return {{"p", problem}, {"a", answer}}; }
const std::vector<std::string> pa{"p", "a"};

INSTANTIATE_TEST_SUITE_P(
    Files, Hostile,
    testing::Values(
        // seatjudge
        Case{"judge_long_token_in_instance", SEATJUDGE, {}, [] { return judge("2 2 " + long_octal("1") + " 1 1 2", "1 3 4 2"); }, {}, ok},
        Case{"judge_long_token_in_grid", SEATJUDGE, {}, [] { return judge(road, "1 3 " + long_octal("4") + " 2"); }, {}, ok},
        Case{"judge_long_token_wraps", SEATJUDGE, {}, [] { return judge("2 2 1 " + minus_one + " 0", ""); }, {},
             "enemy.inp: person -1, at least 0\r\n"},
        Case{"judge_white_space", SEATJUDGE, {}, [] { return judge(white_space(big) + road, white_space(big) + "1 3 4 2"); }, {}, ok},
        Case{"judge_only_white_space", SEATJUDGE, {}, [] { return judge(white_space(big), white_space(big)); }, {}, unreadable},
        Case{"judge_nul_instance", SEATJUDGE, {}, [] { return judge(times(big, '\0'), "1"); }, {}, unreadable},
        Case{"judge_nul_grid", SEATJUDGE, {}, [] { return judge(road, times(big, '\0')); }, {}, "0,0 not in a range\r\n"},
        Case{"judge_binary_instance", SEATJUDGE, {}, [] { return judge(binary(big), "1"); }, {}, unreadable},
        Case{"judge_binary_grid", SEATJUDGE, {}, [] { return judge(road, binary(big)); }, {}, "0,0 not in a range\r\n"},
        Case{"judge_ctrl_z_first", SEATJUDGE, {}, [] { return judge("\x1a" + road + minus_one, "1 3 4 2"); }, {}, unreadable},
        Case{"judge_ctrl_z_first_in_grid", SEATJUDGE, {}, [] { return judge(road, "\x1a" "1 3 4 2" + minus_one); }, {},
             "0,0 not in a range\r\n"},
        Case{"judge_full_capacity", SEATJUDGE, {}, [] { return judge(judge_capacity(), identity_grid(12, 12)); }, {}, ok},

        // seatsolver
        Case{"solver_long_token", SEATSOLVER, {}, [] { return solve("2 2 " + long_octal("1") + " 1 1 2"); }, {}, "", road_grid},
        Case{"solver_long_token_wraps", SEATSOLVER, {}, [] { return solve("2 2 1 " + minus_one + " 0"); }, {},
             "enemy.inp: person -1, at least 0\r\n", std::nullopt},
        Case{"solver_white_space", SEATSOLVER, {}, [] { return solve(white_space(big) + road); }, {}, "", road_grid},
        Case{"solver_nul", SEATSOLVER, {}, [] { return solve(times(big, '\0')); }, {}, unreadable, std::nullopt},
        Case{"solver_binary", SEATSOLVER, {}, [] { return solve(binary(big)); }, {}, unreadable, std::nullopt},
        Case{"solver_ctrl_z_first", SEATSOLVER, {}, [] { return solve("\x1a" + road + minus_one); }, {}, unreadable, std::nullopt},
        // not found reads two characters of a 20 MB standard input
        Case{"solver_long_standard_input", SEATSOLVER, {}, [] { return solve("1 2 1 1 1 2"); }, [] { return binary(big); },
             "not found\r\n", std::nullopt},
        Case{"solver_full_capacity", SEATSOLVER, {}, [] { return solve(solver_capacity()); }, {}, "", identity_grid(11, 11)},

        // pilejudge
        Case{"piles_long_token_in_problem", PILEJUDGE, pa, [] { return piles(long_octal("3") + " 5 8 3", moves); }, {},
             pile_head + pile_ok},
        Case{"piles_long_token_in_answer", PILEJUDGE, pa, [] { return piles("3 5 8 3", long_octal("3") + " 2 1 3 1 2 3"); }, {},
             pile_head + pile_ok},
        Case{"piles_long_token_wraps", PILEJUDGE, pa, [] { return piles(minus_one + " 5 8 3", "0"); }, {},
             "p\r\n-1 5 8 3\r\na\r\nprep=3 n=0\r\nno pile is empty\r\n"},
        Case{"piles_white_space", PILEJUDGE, pa, [] { return piles(white_space(big) + "3 5 8 3", white_space(big) + moves); }, {},
             pile_head + pile_ok},
        Case{"piles_nul", PILEJUDGE, pa, [] { return piles(times(big, '\0'), "3 2 1" + times(big, '\0')); }, {},
             "p\r\n0 0 0 0\r\na\r\nprep=0 n=3\r\na is too short\r\n"},
        Case{"piles_binary", PILEJUDGE, pa, [] { return piles(binary(big), "3 2 1" + binary(big)); }, {},
             "p\r\n0 0 0 0\r\na\r\nprep=0 n=3\r\na is too short\r\n"},
        Case{"piles_ctrl_z_first", PILEJUDGE, pa, [] { return piles("\x1a" "3 5 8 3" + minus_one, "3 2 1\x1a" + moves); }, {},
             "p\r\n0 0 0 0\r\na\r\nprep=0 n=3\r\na is too short\r\n"},
        Case{"piles_longest_answer", PILEJUDGE, pa, [] { return piles("2 1 0 3", longest_answer()); }, {},
             "p\r\n2 1 0 3\r\na\r\nprep=3 n=32767\r\nO.K.!\r\nresult = 0\r\n"}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// ---- Under a limit on the address space ------------------------------------

// A run under `ulimit -v kb` of a shell, which then becomes the program.
Result limited(long kb, const std::string& program, std::vector<std::string> args, const Files& files) {
  args.insert(args.begin(), {"-c", "ulimit -v " + std::to_string(kb) + " && exec \"$0\" \"$@\"", program});
  return run("/bin/sh", args, files);
}

// Why the limits cannot be tested here, or empty when they can: a sanitizer
// reserves terabytes of address space at start (the programs are built as
// this test is), and a shell may lack ulimit -v.  Asked of the shell alone,
// so that a program that cannot start under the limit fails the test.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZED 1
#endif
std::string limits_untestable() {
#if defined(_WIN32)
  return "no ulimit on Windows";
#elif defined(SANITIZED)
  return "a sanitizer's reserved address space exceeds any limit tested";
#else
  Result r = run("/bin/sh", {"-c", "ulimit -v 16384 && exec true"}, {});
  return r.status == 0 ? "" : "this shell has no ulimit -v";
#endif
}

const std::string out_of_memory = ": out of memory\r\n";

struct Limited {
  const char* name;
  long kb;                        // the limit, ulimit -v's kilobytes
  const char* program;
  const char* shown;              // the program's name in its messages
  std::vector<std::string> args;
  std::function<Files()> files;   // made when the case runs
  bool fits;                      // runs as without the limit; otherwise says it is out of memory
  const char* timed = nullptr;    // a file written that holds times, not compared
};

void PrintTo(const Limited& c, std::ostream* os) { *os << c.name; }

class LittleAddressSpace : public testing::TestWithParam<Limited> {};

TEST_P(LittleAddressSpace, RunsAsWithoutOrSaysItIsOutOfMemory) {
  static const std::string untestable = limits_untestable();
  if (!untestable.empty()) GTEST_SKIP() << untestable;
  const Limited& c = GetParam();
  Files files = c.files ? c.files() : Files{};
  Result r = limited(c.kb, c.program, c.args, files);
  ASSERT_NE(r.status, -1) << "ended by a signal; standard error: " << r.err;
  if (c.fits) {
    Result free = run(c.program, c.args, files);
    EXPECT_EQ(r.status, free.status);
    EXPECT_EQ(r.out, free.out);
    EXPECT_EQ(r.err, free.err);
    if (c.timed) {
      EXPECT_EQ(r.files.count(c.timed), 1u);
      r.files.erase(c.timed);
      free.files.erase(c.timed);
    }
    EXPECT_EQ(r.files, free.files);
  } else {
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.err, c.shown + out_of_memory);
    EXPECT_EQ(r.out, "");
  }
}

// Problems that need no search beyond 2 moves, a little, and a long one.
const std::string pile_tiny = "1 2 4 0\n", pile_small = "3 5 8 0\n", pile_slow = "170915920 492833429 814750938 0\n";
const std::vector<std::string> p_alone{"p"};

INSTANTIATE_TEST_SUITE_P(
    Limits, LittleAddressSpace,
    testing::Values(
        // 16 MB: every tiny run fits but those that need the pile search's
        // table of 16 MB; seatsolver searches without its own table.
        Limited{"seatjudge_tiny", 16384, SEATJUDGE, "seatjudge", {}, [] { return judge(road, "1 3 4 2"); }, true},
        Limited{"seatjudge_full_capacity", 16384, SEATJUDGE, "seatjudge", {},
                [] { return judge(judge_capacity(), identity_grid(12, 12)); }, true},
        Limited{"seatjudge_checker", 16384, SEATJUDGE, "seatjudge", {"--checker", "testlib", "enemy.inp", "enemy.out", "enemy.out"},
                [] { return judge(road, "1 3 4 2"); }, true},
        Limited{"seatsolver_tiny", 16384, SEATSOLVER, "seatsolver", {}, [] { return solve(road); }, true},
        Limited{"seatsolver_full_capacity", 16384, SEATSOLVER, "seatsolver", {}, [] { return solve(solver_capacity()); }, true},
        Limited{"seatsolver_script_mode", 16384, SEATSOLVER, "seatsolver", {"--in", "enemy.inp", "--out", "enemy.out"},
                [] { return solve(testkit::full_instance(5, 5, {1, 2, 3, 4, 5}, 0)); }, true},
        Limited{"seatgen_one", 16384, SEATGEN, "seatgen", {"--rows", "11", "--cols", "11", "--chance", "0.1"}, {}, true},
        Limited{"seatgen_suite", 16384, SEATGEN, "seatgen",
                {"--suite", "s", "--count", "3", "--family", "dense", "--rows", "5", "--cols", "5", "--chance", "0.6", "--plain-cap", "1000"},
                {}, true, "s/summary.txt"},
        Limited{"pilejudge_tiny", 16384, PILEJUDGE, "pilejudge", pa, [] { return piles("3 5 8 3", moves); }, true},
        Limited{"pilejudge_longest_answer", 16384, PILEJUDGE, "pilejudge", pa,
                [] { return piles("2 1 0 3", longest_answer()); }, true},
        Limited{"pilesolver_tiny", 16384, PILESOLVER, "pilesolver", p_alone, [] { return Files{{"p", pile_tiny}}; }, true},
        Limited{"pilesolver_small", 16384, PILESOLVER, "pilesolver", p_alone, [] { return Files{{"p", pile_small}}; }, false},
        Limited{"pilesolver_slow", 16384, PILESOLVER, "pilesolver", p_alone, [] { return Files{{"p", pile_slow}}; }, false},
        Limited{"pilegen_total", 16384, PILEGEN, "pilegen", {"--total", "10"}, {}, true},
        Limited{"pilegen_hardest", 16384, PILEGEN, "pilegen", {"--hardest", "100"}, {}, false},
        Limited{"pilegen_hardest_exhaustive", 16384, PILEGEN, "pilegen", {"--hardest", "10000"}, {}, false},
        Limited{"pilegen_suite", 16384, PILEGEN, "pilegen", {"--suite", "s", "--count", "2", "--hardest", "100"}, {}, false},
        // 64 MB: the largest work each manual page names.
        Limited{"seatsolver_full_capacity_64", 65536, SEATSOLVER, "seatsolver", {}, [] { return solve(solver_capacity()); }, true},
        Limited{"pilesolver_slow_64", 65536, PILESOLVER, "pilesolver", {"--nodes", "6000000", "p"},
                [] { return Files{{"p", pile_slow}}; }, true},
        Limited{"pilegen_hardest_exhaustive_64", 65536, PILEGEN, "pilegen", {"--hardest", "10000"}, {}, true},
        Limited{"pilegen_hardest_largest_64", 65536, PILEGEN, "pilegen", {"--hardest", "2147483647", "--draws", "3"}, {},
                true}),
    [](const testing::TestParamInfo<Limited>& p) { return std::string(p.param.name); });

}  // namespace
