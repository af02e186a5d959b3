// The pruned search against the plain one, in process: the same first
// seating, or none, on every instance, with the search on one thread and on
// four.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gen.h"
#include "instance.h"
#include "plain.h"
#include "reference.h"
#include "scratch.h"
#include "search.h"
#include "seating_kit.h"
#include "solver_limits.h"

namespace {

// Instances go through the program's own reader, so the test runs in a
// scratch directory that holds "enemy.inp".
const testkit::Scratch scratch("search_test");
using testkit::grid;
// Read as the program reads it, under its limits.
void load(const std::string& text) { testkit::load(text, solver_limits); }
void clear() { testkit::clear_grid(); }

bool grid_is_empty() {
  for (int i = 0; i < M; ++i)
    for (int j = 0; j < N; ++j)
      if (t[i][j] != 0) return false;
  return true;
}

constexpr const char* gave_up = "plain search gave up";

// The grid the plain search reaches, "none", or gave_up after steps placements.
std::string by_plain(long steps) {
  clear();
  plain_steps = steps;
  int r = plain(1);
  if (r < 0) return gave_up;
  if (r == 0) return grid_is_empty() ? "none" : "none, grid left dirty";
  return grid();
}

// The grid that version v of the pruned search reaches on `threads`
// threads, or "none".
std::string by_search_on(const SearchVersion& v, int threads) {
  clear();
  v.prepare(threads);
  bool found = v.put(1);
  if (!found) return grid_is_empty() ? "none" : "none, grid left dirty";
  return grid();
}

// The same on one thread and split among four, for every version of the
// search that this CPU runs: they must agree.
std::string by_search() {
  std::string alone;
  for (const SearchVersion& v : search_versions()) {
    if (!v.runs) continue;
    std::string one = by_search_on(v, 1), shared = by_search_on(v, 4);
    if (one != shared) return std::string(v.name) + ", one thread:\n" + one + "four threads:\n" + shared;
    if (alone.empty()) alone = one;
    if (one != alone) return std::string(v.name) + ":\n" + one + "baseline:\n" + alone;
  }
  return alone;
}

// Splits opened by every version.
long splits() {
  long n = 0;
  for (const SearchVersion& v : search_versions()) n += v.splits_opened();
  return n;
}

// Instance texts chosen for what the reader and the completion make of them.
struct Trap {
  const char* name;
  const char* text;
  bool found;  // whether a seating exists
};

void PrintTo(const Trap& c, std::ostream* os) { *os << c.name; }

class Traps : public testing::TestWithParam<Trap> {};

TEST_P(Traps, SearchesAgree) {
  const Trap& c = GetParam();
  load(c.text);
  std::string want = by_plain(1L << 40);
  EXPECT_EQ(want != "none", c.found) << want;
  EXPECT_EQ(by_search(), want);
}

INSTANTIATE_TEST_SUITE_P(
    Instances, Traps,
    testing::Values(
        Trap{"listed_only_by_the_higher", "2 2 1 2 1 1", true},
        Trap{"listed_only_by_the_lower", "1 3 1 1 1 2", true},
        Trap{"duplicates", "2 3 3 1 3 2 2 2 3 2 1 1 5 1 4", true},
        Trap{"self_listing", "1 3 2 2 2 2 1 3 1 3", true},
        Trap{"outside_the_grid", "2 2 4 1 3 0 -4 5 2 2 121 -1 3 1 99 4 1 0", true},
        Trap{"second_record_replaces_the_count", "1 3 2 1 2 2 3 1 1 2", true},
        Trap{"pair_in_a_pair_of_cells", "1 2 1 1 1 2", false},
        Trap{"chain_in_a_row", "1 3 2 1 1 2 2 1 3", false},
        Trap{"hostile_four_in_two_by_three", "2 3 3 4 3 5 6 3 5 2 5 6 6 1 3", false},
        Trap{"hostile_three_in_two_by_two", "2 2 2 2 1 1 3 2 1 2", false},
        Trap{"one_enemy_of_all", "3 3 1 5 8 1 2 3 4 6 7 8 9", false},
        Trap{"enemy_of_all_but_one", "1 4 1 1 2 2 3", true},
        Trap{"hostile_group_last", "3 3 2 9 2 7 8 8 1 7", true},
        Trap{"hostile_group_last_too_big", "3 3 5 9 5 4 5 6 7 8 8 4 4 5 6 7 7 3 4 5 6 6 2 4 5 5 1 4", false},
        Trap{"no_cells", "0 5 0", true},
        Trap{"no_columns", "3 0 0", true},
        Trap{"negative_size_no_cells", "3 -2 1 1 1 2", true},
        Trap{"negative_size_with_persons", "-1 -1 0", false},
        Trap{"both_negative", "-2 -3 1 1 1 2", false},
        Trap{"one_cell", "1 1 0", true},
        Trap{"one_cell_self_listing", "1 1 1 1 2 1 0", true},
        Trap{"capacity_without_enemies", "11 11 0", true},
        Trap{"capacity_one_full_row",
             "11 11 1 121 21 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21", true}),
    [](const testing::TestParamInfo<Trap>& p) { return std::string(p.param.name); });

// A random instance in the program's format: person p lists each q with the
// given chance, q drawn past the grid now and then, plus an odd entry
// (itself, 0, a negative number, a duplicate) here and there.  Empty if some
// row would outgrow the capacity after the completion.
std::string random_instance(std::mt19937& rng, int rows, int cols, int percent) {
  int n = rows * cols;
  Instance in = testkit::blank(rows, cols);
  for (int p = 1; p <= n; ++p) {
    std::vector<int>& list = in.lists[p];
    for (int q = 1; q <= n + 1; ++q)
      if (q != p && static_cast<int>(rng() % 200) < percent) list.push_back(q);
    if (rng() % 8 == 0) list.push_back(p);
    if (rng() % 8 == 0) list.push_back(static_cast<int>(rng() % 3) - 1);
    if (rng() % 8 == 0 && !list.empty()) list.push_back(list[rng() % list.size()]);
  }
  for (int i = 1; i <= n; ++i) {
    std::size_t size = in.lists[i].size();
    for (int k = 1; k < i; ++k)
      for (int q : in.lists[k]) size += q == i;
    if (size > static_cast<std::size_t>(solver_limits.enemies)) return "";
  }
  return text(in, [&](int) { return rng() % 2 == 0; });  // half the persons without enemies have no record
}

TEST(Random, SearchesAgreeOnSmallGrids) {
  std::mt19937 rng(5);
  int compared = 0, found = 0, none = 0, skipped = 0;
  for (int round = 0; round < 16; ++round)
    for (int rows = 1; rows <= solver_limits.rows; ++rows)
      for (int cols = 1; cols <= solver_limits.cols && rows * cols <= 20; ++cols)
        for (int percent = 0; percent <= 90; percent += 6) {
          std::string text = random_instance(rng, rows, cols, percent);
          if (text.empty()) continue;
          load(text);
          std::string want = by_plain(5000);
          if (want == gave_up) {
            ++skipped;
            continue;
          }
          ASSERT_EQ(by_search(), want) << text;
          ++compared;
          (want == "none" ? none : found) += 1;
        }
  EXPECT_GE(compared, 10000);
  // Both outcomes must be common, or the comparison says less than it seems.
  EXPECT_GT(found, 1000);
  EXPECT_GT(none, 1000);
  std::cout << compared << " compared (" << found << " seated, " << none << " not), " << skipped
            << " too long for the plain search\n";
}

// Structured enemies: a group of mutual enemies among the highest numbers,
// so that the contradiction shows late, and each person an enemy of the next
// d numbers.  Listed by the higher-numbered person only.
std::string structured(int rows, int cols, int group, int next) {
  int n = rows * cols;
  Instance in = testkit::blank(rows, cols);
  for (int p = 1; p <= n; ++p)
    for (int q = 1; q < p; ++q)
      if ((q > n - group) || p - q <= next) in.lists[p].push_back(q);
  return text(in);
}

TEST(Structured, SearchesAgreeOnGroupsAndChains) {
  int compared = 0, none = 0;
  for (int rows = 1; rows <= 4; ++rows)
    for (int cols = 1; cols <= 4; ++cols)
      for (int group = 0; group <= rows * cols; group += 2)
        for (int next = 0; next <= 5; ++next) {
          if (group > solver_limits.enemies + 1) continue;
          std::string text = structured(rows, cols, group, next);
          load(text);
          std::string want = by_plain(20000);
          if (want == gave_up) continue;
          ASSERT_EQ(by_search(), want) << text;
          ++compared;
          none += want == "none";
        }
  EXPECT_GT(compared, 300);
  EXPECT_GT(none, 100);
  std::cout << compared << " compared (" << none << " without a seating)\n";
}

std::string by_reference() {
  clear();
  reference::prepare();
  bool found = reference::put(1);
  return found ? grid() : "none";
}

// The search's hardest families, which the plain search does not finish:
// dense random enemies near the threshold, rows up to the capacity, and
// chains, compared with the search as it was before them.  Only the dense
// ones up to 25 cells and the chains on square grids but 7 x 7, where the
// reference takes at most a few hundredths of a second: the test also runs
// under the sanitizers.
TEST(HardFamilies, SearchAgreesWithTheReference) {
  std::mt19937 rng(3);
  std::vector<Instance> instances;
  for (Instance& in : dense_threshold(24, rng))
    if (in.rows * in.cols <= 25) instances.push_back(std::move(in));
  for (Instance& in : chains())
    if (in.rows == in.cols && in.rows != 7) instances.push_back(std::move(in));
  int none = 0;
  long splits_before = splits();
  for (const Instance& in : instances) {
    load(text(in));
    std::string want = by_reference();
    ASSERT_EQ(by_search(), want) << in.family << "\n" << text(in);
    none += want == "none";
  }
  EXPECT_GT(none, 5);
  EXPECT_LT(none, static_cast<int>(instances.size()) - 5);
  // Or the four threads never shared a test, and the comparison says
  // nothing about them.
  EXPECT_GT(splits() - splits_before, 10);
}

// Each person an enemy of the next 10 on 6 x 10: the reference took 252 s
// to reach this seating (measured once, outside the suite), the search
// needs a few hundredths.
TEST(HardFamilies, ChainTheReferenceNeedsMinutesFor) {
  load(text(next_d(6, 10, 10)));
  EXPECT_EQ(by_search(), testkit::chain_seating("\n"));
}

}  // namespace
