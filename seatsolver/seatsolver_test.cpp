#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <bit>
#endif

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "blackbox.h"
#include "families.h"
#include "instance.h"
#include "seatsolver.h"

namespace {

// The variable in this process's environment, which the programs it starts
// inherit; null unsets it.
void set_variable(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value ? value : "");  // an empty value unsets it there
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}


struct Case {
  const char* name;
  Files files;                     // the directory before the run
  std::string in;                  // standard input
  std::optional<std::string> grid; // "enemy.out" afterwards; nullopt: no such file
  std::string out;                 // standard output
  long in_read;                    // bytes taken from standard input
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Solves : public testing::TestWithParam<Case> {};

TEST_P(Solves, WritesTheFirstSeatingOrSaysNotFound) {
  const Case& c = GetParam();
  Result r = run(SEATSOLVER, {}, c.files, c.in);
  auto grid = r.files.find("enemy.out");
  if (c.grid)
    EXPECT_TRUE(grid != r.files.end() && grid->second == *c.grid)
        << (grid == r.files.end() ? "no enemy.out" : grid->second);
  else
    EXPECT_TRUE(grid == r.files.end()) << grid->second;
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.in_read, c.in_read);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
}

const std::string not_found = "not found\r\n";
const std::string earlier = "earlier run\r\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, Solves,
    testing::Values(
        Case{"road", {{"enemy.inp", "2 2 1 1 1 2"}}, "ab", "1 3 \r\n4 2 \r\n", "", 0},
        Case{"listed_only_by_the_higher", {{"enemy.inp", "2 2 1 2 1 1"}}, "ab", "1 3 \r\n4 2 \r\n", "", 0},
        Case{"one_row", {{"enemy.inp", "1 3 1 1 1 2"}}, "", "1 3 2 \r\n", "", 0},
        Case{"one_cell", {{"enemy.inp", "1 1 0"}}, "", "1 \r\n", "", 0},
        Case{"no_enemies", {{"enemy.inp", "2 3 0"}}, "", "1 2 3 \r\n4 5 6 \r\n", "", 0},
        Case{"replaces_a_longer_file", {{"enemy.inp", "1 2 0"}, {"enemy.out", earlier + earlier}}, "", "1 2 \r\n", "", 0},
        Case{"no_rows", {{"enemy.inp", "0 5 0"}, {"enemy.out", earlier}}, "ab", "", "", 0},
        Case{"no_columns", {{"enemy.inp", "3 0 0"}}, "ab", "\r\n\r\n\r\n", "", 0},
        Case{"odd_lists", {{"enemy.inp", "1 3 1 1 5 1 0 9 -4 1"}}, "", "1 2 3 \r\n", "", 0},
        Case{"capacity", {{"enemy.inp", "11 11 1 121 21 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21"}}, "",
             testkit::grid_text(11, 11, [](int i, int j) { return i * 11 + j + 1; }, "\r\n"), "", 0},

        // not found: two characters read around the message, "enemy.out" untouched
        Case{"pair_in_a_pair_of_cells", {{"enemy.inp", "1 2 1 1 1 2"}}, "abc", std::nullopt, not_found, 2},
        Case{"chain_in_a_row", {{"enemy.inp", "1 3 2 1 1 2 2 1 3"}, {"enemy.out", earlier}}, "ab", earlier, not_found, 2},
        Case{"input_at_its_end", {{"enemy.inp", "1 2 1 1 1 2"}}, "", std::nullopt, not_found, 0},
        Case{"one_line_end", {{"enemy.inp", "1 2 1 1 1 2"}}, "\n", std::nullopt, not_found, 1},
        Case{"cr_lf_is_one_character", {{"enemy.inp", "1 2 1 1 1 2"}}, "\r\n\r\nx", std::nullopt, not_found, 4},

        // refused: nothing searched, nothing read, "enemy.out" untouched
        Case{"no_instance", {{"enemy.out", earlier}}, "ab", earlier, "enemy.inp cannot be read\r\n", 0},
        Case{"instance_is_a_directory", {{"enemy.inp/", ""}}, "ab", std::nullopt, "enemy.inp cannot be read\r\n", 0},
        Case{"only_rows", {{"enemy.inp", "3"}, {"enemy.out", earlier}}, "ab", earlier, "enemy.inp cannot be read\r\n", 0},
        Case{"rows", {{"enemy.inp", "12 2 0"}, {"enemy.out", earlier}}, "ab", earlier,
             "enemy.inp: 12 rows, at most 11\r\n", 0},
        Case{"columns", {{"enemy.inp", "2 12 0"}}, "", std::nullopt, "enemy.inp: 12 columns, at most 11\r\n", 0},
        Case{"cells", {{"enemy.inp", "-11 -12 0"}}, "", std::nullopt, "enemy.inp: 132 cells, at most 121\r\n", 0},
        Case{"person", {{"enemy.inp", "2 2 1 122 0"}}, "", std::nullopt, "enemy.inp: person 122, at most 121\r\n", 0},
        Case{"count", {{"enemy.inp", "2 2 1 1 22"}}, "", std::nullopt, "enemy.inp: person 1 lists 22 enemies, at most 21\r\n", 0},
        Case{"completed_row",
             {{"enemy.inp", [] {  // persons 1 to 22 list 23, the others have no record
                DrawnInstance in = blank(5, 5);
                for (int p = 1; p <= 22; ++p) in.lists[p] = {23};
                return text(in, [](int) { return false; });
              }()}},
             "", std::nullopt, "enemy.inp: person 23 has 22 enemies, at most 21\r\n", 0},
        Case{"grid_file_is_a_directory", {{"enemy.inp", "1 2 0"}, {"enemy.out/", ""}}, "ab", std::nullopt,
             "enemy.out cannot be written\r\n", 0}),
    [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

// "enemy.out" from an earlier run beside an instance that has a seating: a
// run that searched would replace it.
const Files solvable{{"enemy.inp", "2 2 1 1 1 2"}, {"enemy.out", earlier}};

const std::string usage_line = "usage: seatsolver [--in INSTANCE] [--out SEATING]";

// Arguments that do not begin with "-" are ignored, as judging scripts
// expect, and so is everything after "--".
TEST(SeatsolverCommandLine, OtherArgumentsAreIgnored) {
  const std::vector<std::vector<std::string>> lines{{"x", "y", "z"}, {""}, {"--", "-x", "--in"}, {"mine.inp"}};
  for (const auto& args : lines) {
    SCOPED_TRACE(args[0]);
    Result r = run(SEATSOLVER, args, solvable);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.files["enemy.out"], "1 3 \r\n4 2 \r\n");
    EXPECT_EQ(r.status, 0);
  }
}

// Anything else beginning with "-" is refused before the instance is read,
// and "enemy.out" stays as it was: a mistyped option, --help beside other
// arguments, an option without its path or given twice, and --checker,
// which only the judge takes.  The instance has no seating, so a run that
// searched would read standard input.
TEST(SeatsolverCommandLine, UnknownOptionsAreRefused) {
  const Files crowded{{"enemy.inp", "1 2 1 1 1 2"}, {"enemy.out", earlier}};
  expect_usage_error(SEATSOLVER, usage_line, crowded,
                     {{"--versoin"}, {"-help"}, {"-"}, {"--help", "x"}, {"--version", "-h"}, {"mine.inp", "-o"},
                      {"--in"}, {"--in="}, {"--out", ""}, {"--out"}, {"--output", "x"},
                      {"--in", "enemy.inp", "--in=enemy.inp"}, {"--out", "a", "--out", "b"},
                      {"--out", "a", "-x"}, {"--checker", "cms", "a", "b", "c"}});
}

struct Script {
  const char* name;
  std::vector<std::string> args;
  Files files;      // the directory before the run
  Files written;    // the files the run makes or replaces
  std::string out;  // standard output
  int status;
};

void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class Scripts : public testing::TestWithParam<Script> {};

// With --in or --out the status tells the outcome, the texts stay those of
// the default mode but for the path they name, and standard input is never
// read: not on "not found" either.
TEST_P(Scripts, TellTheOutcomeByTheStatus) {
  const Script& c = GetParam();
  if (!names_possible(c.files)) GTEST_SKIP() << "a file name this system does not allow";
  Result r = run(SEATSOLVER, c.args, c.files, "ab");
  Files after = regular(c.files);
  for (const auto& [name, bytes] : c.written) after[name] = bytes;
  EXPECT_EQ(r.files, after);
  EXPECT_EQ(r.out, c.out);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.in_read, 0);
}

const std::string road_inp = "2 2 1 1 1 2", road_out = "1 3 \r\n4 2 \r\n", pair_inp = "1 2 1 1 1 2";

INSTANTIATE_TEST_SUITE_P(
    Runs, Scripts,
    testing::Values(
        // beside the named files an "enemy.inp" without a seating and an earlier "enemy.out"
        Script{"both", {"--in", "a.inp", "--out", "a.out"}, {{"a.inp", road_inp}, {"enemy.inp", pair_inp}, {"enemy.out", earlier}},
               {{"a.out", road_out}}, "", 0},
        Script{"both_with_equals", {"--out=a.out", "--in=a.inp"}, {{"a.inp", road_inp}, {"a.out", earlier + earlier}},
               {{"a.out", road_out}}, "", 0},
        Script{"instance_only", {"--in", "a.inp"}, {{"a.inp", road_inp}}, {{"enemy.out", road_out}}, "", 0},
        Script{"seating_only", {"--out", "d/a.out"}, {{"enemy.inp", road_inp}, {"d/", ""}}, {{"d/a.out", road_out}}, "", 0},
        Script{"paths_beginning_with_a_dash", {"--in", "-a", "--out", "--", "--", "-z"}, {{"-a", road_inp}}, {{"--", road_out}}, "", 0},

        // not found: the seating left as it was, or not made
        Script{"not_found", {"--in", "a.inp", "--out", "a.out"}, {{"a.inp", pair_inp}, {"a.out", earlier}}, {}, not_found, 1},
        Script{"not_found_makes_nothing", {"--in", "a.inp"}, {{"a.inp", pair_inp}}, {}, not_found, 1},

        // refused: nothing searched or written
        Script{"no_instance", {"--in", "a.inp", "--out", "a.out"}, {{"a.out", earlier}}, {}, "a.inp cannot be read\r\n", 2},
        Script{"instance_is_a_directory", {"--in", "d"}, {{"d/", ""}}, {}, "d cannot be read\r\n", 2},
        Script{"default_instance_missing", {"--out", "a.out"}, {}, {}, "enemy.inp cannot be read\r\n", 2},
        Script{"instance_binary", {"--in", "a.inp"}, {{"a.inp", std::string("\xff\0\x1a 2 2", 7)}}, {},
               "a.inp cannot be read\r\n", 2},
        Script{"rows", {"--in", "a.inp"}, {{"a.inp", "12 2 0"}}, {}, "a.inp: 12 rows, at most 11\r\n", 2},
        Script{"count", {"--in", "a b\xff\n"}, {{"a b\xff\n", "2 2 1 1 22"}}, {},
               "a b\xff\r\n: person 1 lists 22 enemies, at most 21\r\n", 2},

        // a seating that cannot be written
        Script{"seating_is_a_directory", {"--in", "a.inp", "--out", "d"}, {{"a.inp", road_inp}, {"d/", ""}}, {},
               "d cannot be written\r\n", 2},
        Script{"seating_in_no_directory", {"--in", "a.inp", "--out", "nowhere/a.out"}, {{"a.inp", road_inp}}, {},
               "nowhere/a.out cannot be written\r\n", 2}),
    [](const testing::TestParamInfo<Script>& p) { return std::string(p.param.name); });

// A reader that has gone loses the output, as a full disk does; the status
// stays 0.  "not found" is the one text a search prints.
TEST(SeatsolverCommandLine, ClosedPipeEndsWithStatusZero) {
  expect_closed_pipe(SEATSOLVER, {{"enemy.inp", "1 2 1 1 1 2"}}, {{}, {"--help"}, {"--version"}}, 0, "");
}

// In the script mode the status still tells the outcome.
TEST(SeatsolverCommandLine, ClosedPipeKeepsTheScriptStatus) {
  expect_closed_pipe(SEATSOLVER, {{"enemy.inp", "1 2 1 1 1 2"}}, {{"--in", "enemy.inp"}}, 1, "");
  expect_closed_pipe(SEATSOLVER, {{"enemy.inp", "12 1 0"}}, {{"--out", "a.out"}}, 2, "");
}

// seatsolver with args, started by a shell after `ulimit` with limit, or
// directly when limit is empty.
Result run_limited(const std::string& limit, const std::vector<std::string>& args, const Files& files) {
  if (limit.empty()) return run(SEATSOLVER, args, files);
  std::string command = "ulimit " + limit + " && exec \"$0\" \"$@\"";
  std::vector<std::string> line{"-c", command, SEATSOLVER};
  line.insert(line.end(), args.begin(), args.end());
  return run("/bin/sh", line, files);
}

// With SEATSOLVER_THREADS set to each of threads in turn, and under limit,
// seatsolver writes the first seating of the 6 x 10 chain (each person an
// enemy of the next 10 numbers) and prints nothing.
void expect_chain_seated(std::initializer_list<const char*> threads, const std::string& limit) {
  const std::string chain = text(next_d(6, 10, 10)), want = testkit::chain_seating("\r\n");
  for (const char* count : threads) {
    SCOPED_TRACE(count);
    set_variable("SEATSOLVER_THREADS", count);
    Result r = run_limited(limit, {}, {{"enemy.inp", chain}});
    EXPECT_EQ(r.files["enemy.out"], want);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 0);
  }
  set_variable("SEATSOLVER_THREADS", nullptr);
}

// Each person an enemy of the next 10 numbers on 6 x 10: a search long
// enough to be split among threads.  The seating is the same on any number
// of them, and a SEATSOLVER_THREADS that is not a number from 1 to 64 means
// the default.
TEST(SeatsolverThreads, SameSeatingOnAnyNumber) {
  expect_chain_seated({"1", "2", "4", "64", "0", "many"}, "");
}

// The instance's text, where the even-numbered persons without enemies have
// no record at all.
std::string sparse_text(const DrawnInstance& in) {
  return text(in, [](int p) { return p % 2 == 1; });
}

// The first seating in the order of (cell of person 1, cell of person 2, ...),
// found by walking the permutations of the cells in that order.
std::optional<std::string> first_seating(const DrawnInstance& in) {
  int n = in.rows * in.cols;
  std::vector<std::vector<bool>> hostile(n + 1, std::vector<bool>(n + 1));
  for (int p = 1; p <= n; ++p)
    for (int q : in.lists[p])
      if (q >= 1 && q <= n) hostile[p][q] = hostile[q][p] = true;
  std::vector<int> cell(n);  // cell[p - 1]: row-major place of person p
  std::iota(cell.begin(), cell.end(), 0);
  do {
    std::vector<int> grid(n);
    for (int p = 1; p <= n; ++p) grid[cell[p - 1]] = p;
    bool ok = true;
    for (int c = 0; c < n && ok; ++c) {
      bool right = c % in.cols + 1 < in.cols, down = c + in.cols < n;
      ok = !(right && hostile[grid[c]][grid[c + 1]]) && !(down && hostile[grid[c]][grid[c + in.cols]]);
    }
    if (ok) return testkit::grid_text(in.rows, in.cols, [&](int i, int j) { return grid[i * in.cols + j]; }, "\r\n");
  } while (std::next_permutation(cell.begin(), cell.end()));
  return std::nullopt;
}

TEST(RoundTrip, SeatingsAreTheFirstAndTheJudgeAcceptsThem) {
  std::mt19937 rng(2026);
  const int shapes[][2] = {{1, 4}, {2, 2}, {1, 6}, {2, 3}, {3, 2}, {2, 4}, {4, 2}, {1, 8}, {3, 3}};
  int found = 0, none = 0;
  for (const auto& shape : shapes)
    for (int density = 0; density <= 60; density += 4) {
      DrawnInstance in = blank(shape[0], shape[1]);
      int n = in.rows * in.cols;
      for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n + 1; ++q)  // n + 1 is outside the grid and never matters
          if (q != p && static_cast<int>(rng() % 100) < density / 2) in.lists[p].push_back(q);
      SCOPED_TRACE(sparse_text(in));
      std::optional<std::string> want = first_seating(in);
      Result solved = run(SEATSOLVER, {}, {{"enemy.inp", sparse_text(in)}});
      if (!want) {
        ++none;
        EXPECT_EQ(solved.out, "not found\r\n");
        EXPECT_EQ(solved.files.count("enemy.out"), 0u);
        continue;
      }
      ++found;
      EXPECT_EQ(solved.out, "");
      ASSERT_EQ(solved.files["enemy.out"], *want);
      EXPECT_EQ(run(SEATJUDGE, {}, solved.files).out, "O.K.!\r\n");
    }
  // The densities must give both outcomes, or the table tests less than it seems.
  EXPECT_GT(found, 20);
  EXPECT_GT(none, 20);
}

// The program's number of threads, in process: SEATSOLVER_THREADS when it
// is a number from 1 to 64, else the CPUs the process may use, at most 8.
TEST(SeatsolverThreads, TakesTheVariableOnlyWhenANumberInRange) {
  struct Setting {
    const char* text;  // SEATSOLVER_THREADS, or null for none
    int want;          // 0: the default
  };
  const Setting cases[] = {{nullptr, 0}, {"1", 1},  {"4", 4},   {"64", 64}, {"65", 0}, {"0", 0},
                        {"-2", 0},    {"", 0},   {"3x", 0},  {"x", 0},   {" 2", 2}, {"99999999999999999999", 0}};
  set_variable("SEATSOLVER_THREADS", nullptr);
  const int by_default = default_search_threads();
  EXPECT_GE(by_default, 1);
  EXPECT_LE(by_default, default_search_cap);
  for (const Setting& c : cases) {
    set_variable("SEATSOLVER_THREADS", c.text);
    EXPECT_EQ(default_search_threads(), c.want ? c.want : by_default) << (c.text ? c.text : "unset");
  }
  set_variable("SEATSOLVER_THREADS", nullptr);
}

#if defined(__linux__) || defined(_WIN32)  // where the program reads its affinity mask
// A process allowed on k CPUs takes at most k threads by default: on one,
// one.
TEST(SeatsolverThreads, DefaultFollowsTheAffinityMask) {
#if defined(__linux__)
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  set_variable("SEATSOLVER_THREADS", nullptr);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  for (int allowed : {1, 2}) {
    if (CPU_COUNT(&all) < allowed) continue;
    cpu_set_t some;
    CPU_ZERO(&some);
    for (int cpu = first, k = 0; k < allowed; ++cpu)
      if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some), ++k;
    ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
    EXPECT_EQ(default_search_threads(), std::min(allowed, CPU_COUNT(&all))) << allowed << " CPUs allowed";
  }
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
#elif defined(_WIN32)
  DWORD_PTR all = 0, system = 0;
  ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &all, &system));
  set_variable("SEATSOLVER_THREADS", nullptr);
  for (int allowed : {1, 2}) {
    if (std::popcount(all) < allowed) continue;
    DWORD_PTR some = 0;
    for (DWORD_PTR cpu = 1, k = 0; k < static_cast<DWORD_PTR>(allowed); cpu <<= 1)
      if (all & cpu) some |= cpu, ++k;
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), some));
    EXPECT_EQ(default_search_threads(), allowed) << allowed << " CPUs allowed";
  }
  ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), all));
#endif
}
#endif

#if !defined(_WIN32)  // the limits come from a POSIX shell's ulimit
// Whether the programs under test carry a sanitizer, which reserves far
// more address space than any limit below allows.
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#elif defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// The search's state is on the heap, so a small stack limit, which every
// thread's stack follows, leaves room for the deepest search on any number
// of threads.
TEST(SeatsolverLimits, SmallStackOnAnyNumberOfThreads) {
  expect_chain_seated({"1", "2", "8"}, sanitized ? "-s 2048" : "-s 256");
}

// Nothing large is claimed before a search needs it: in 16 MB of address
// space the program starts, answers --version, seats a 1 x 1 instance and
// says "not found" where there is no seating.  A search that wants a table
// of failed states, which does not fit there, runs without one and finds the
// same seating, on one thread and on several.
TEST(SeatsolverLimits, StartsInASmallAddressSpace) {
  if (sanitized) GTEST_SKIP() << "a sanitizer's shadow memory does not fit";
  const std::string small = "-v 16384";
  Result version = run_limited(small, {"--version"}, {});
  EXPECT_EQ(version.out, std::string("seatsolver ") + PROGRAM_VERSION + "\r\n");
  EXPECT_EQ(version.status, 0);
  Result tiny = run_limited(small, {}, {{"enemy.inp", "1 1 0"}});
  EXPECT_EQ(tiny.files["enemy.out"], "1 \r\n");
  EXPECT_EQ(tiny.out, "");
  EXPECT_EQ(tiny.status, 0);
  Result none = run_limited(small, {}, {{"enemy.inp", "1 2 1 1 1 2"}});
  EXPECT_EQ(none.out, "not found\r\n");
  EXPECT_EQ(none.status, 0);
  expect_chain_seated({"1", "4"}, small);
}
#endif

}  // namespace
