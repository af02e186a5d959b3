// The pruned search against the plain one, in process: the same first
// seating, or none, on every instance, with every version of the search on
// one thread and on four; on the hard families, which the plain search does
// not finish, against stored answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "digest.h"
#include "families.h"
#include "instance_text.h"
#include "mt_draws.h"
#include "plain.h"
#include "scratch.h"
#include "search.h"
#include "seating_kit.h"
#include "solver_limits.h"

namespace {

// Instances go through the program's own reader, so the test runs in a
// scratch directory that holds "enemy.inp".
const testkit::Scratch scratch("search_test");
// Read as the program reads it, under its limits.
Instance load(const std::string& text) { return testkit::load(text, solver_limits); }

constexpr const char* gave_up = "plain search gave up";

// The grid the plain search reaches, "none", or gave_up after steps placements.
std::string by_plain(const Instance& in, long long steps) {
  PlainAnswer plain = plain_search(in, steps);
  if (plain.found < 0) return gave_up;
  if (plain.found == 0) return "none";
  return seating_text(in, plain.grid);
}

// The grid that version v of the pruned search reaches on `threads`
// threads, or "none".
std::string by_search_on(const Instance& in, const SearchVersion& v, int threads) {
  v.prepare(in, threads);
  std::optional<Grid> seating = v.first_seating();
  return seating ? seating_text(in, *seating) : "none";
}

// The same on one thread and split among four, for every version of the
// search that this CPU runs: they must agree.
std::string by_search(const Instance& in) {
  std::string alone;
  for (const SearchVersion& v : search_versions()) {
    if (!v.runs) continue;
    std::string one = by_search_on(in, v, 1), shared = by_search_on(in, v, 4);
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

// DrawnInstance texts chosen for what the reader and the completion make of them.
struct Trap {
  const char* name;
  const char* text;
  bool found;  // whether a seating exists
};

void PrintTo(const Trap& c, std::ostream* os) { *os << c.name; }

class Traps : public testing::TestWithParam<Trap> {};

TEST_P(Traps, SearchesAgree) {
  const Trap& c = GetParam();
  Instance in = load(c.text);
  std::string want = by_plain(in, 1LL << 40);
  EXPECT_EQ(want != "none", c.found) << want;
  EXPECT_EQ(by_search(in), want);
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
  DrawnInstance in = blank(rows, cols);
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
          Instance in = load(text);
          std::string want = by_plain(in, 5000);
          if (want == gave_up) {
            ++skipped;
            continue;
          }
          ASSERT_EQ(by_search(in), want) << text;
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
  DrawnInstance in = blank(rows, cols);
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
          Instance in = load(text);
          std::string want = by_plain(in, 20000);
          if (want == gave_up) continue;
          ASSERT_EQ(by_search(in), want) << text;
          ++compared;
          none += want == "none";
        }
  EXPECT_GT(compared, 300);
  EXPECT_GT(none, 100);
  std::cout << compared << " compared (" << none << " without a seating)\n";
}

// The search's hardest families, which the plain search mostly does not
// finish: dense random enemies near the threshold, rows up to the capacity,
// and chains.  Their answers were made once with the search as it was before
// the work on these families, since removed, and the plain search given 10^7
// placements confirmed those it finished.  The instances are drawn with
// std::mt19937 through the standard library's distributions, whose results
// another library may not reproduce: the digest of each instance makes that
// a failure that says so, not a comparison with the answer of another one.
std::vector<DrawnInstance> hard_instances() {
  MtDraws rng(3);
  std::vector<DrawnInstance> instances = dense_threshold(40, rng);
  for (DrawnInstance& in : chains())
    if (in.rows == in.cols) instances.push_back(std::move(in));
  return instances;
}

struct HardAnswer {
  const char* family;      // the instance's family as the generator names it
  std::uint64_t instance;  // digest of its text
  std::uint64_t answer;    // digest of the seating's grid, or of "none"
  bool seated;             // whether a seating exists
  bool confirmed;          // whether the plain search finished within 10^7 placements, and agreed
};

// In the order of hard_instances().
constexpr HardAnswer hard_answers[] = {
    {"dense 0.68 5x5", 0xa304ca643877fae8, 0xfd7321efa2fa576c, true, false},
    {"dense 0.74 4x6", 0x17ecac59c3313cd9, 0x3c0d17bad169557b, false, false},
    {"dense 0.70 4x5", 0x85d21aafcb34720e, 0x3c0d17bad169557b, false, false},
    {"dense 0.71 5x5", 0xa45c41abc72e06ad, 0x41b45d13f2c3a584, true, false},
    {"dense 0.73 4x6", 0x80e3a72e14246377, 0x3c0d17bad169557b, false, false},
    {"dense 0.62 5x6", 0xf99b899c9d21c7ea, 0x19ed2ea91f426c65, true, false},
    {"dense 0.50 6x6", 0x820cbf0c46973c2b, 0xdfcb0b910c587568, true, true},
    {"dense 0.71 5x5", 0x3badc018bd583644, 0x3c0d17bad169557b, false, false},
    {"dense 0.72 4x6", 0xc26fbddb6222a4b6, 0x4601196a60f5ee4d, true, false},
    {"dense 0.71 4x5", 0xa5c0d2c7d3df6ebf, 0x3c0d17bad169557b, false, false},
    {"dense 0.74 5x5", 0xf918b187bbcee173, 0x3c0d17bad169557b, false, false},
    {"dense 0.69 4x6", 0x781d34b61b5a8eeb, 0x9eb08fc8e3425585, true, false},
    {"dense 0.63 5x6", 0xda7507bc7eb9cd07, 0x92d4eeb71f07645b, true, false},
    {"dense 0.49 6x6", 0x7e1b0fcddc0531ba, 0xcb282e767a55911c, true, false},
    {"dense 0.68 5x5", 0x999be7adc049a1fe, 0x13caba1a105b6f5c, true, false},
    {"dense 0.70 4x6", 0xbed3f27cf27f287a, 0x3c0d17bad169557b, false, false},
    {"dense 0.74 4x5", 0x418c3562510b80c9, 0x3c0d17bad169557b, false, false},
    {"dense 0.74 5x5", 0x23b2321127129594, 0x3c0d17bad169557b, false, false},
    {"dense 0.72 4x6", 0x456a9ff5aa9ebb67, 0x3c0d17bad169557b, false, false},
    {"dense 0.61 5x6", 0xcc069abca5148830, 0xfbc33976e8d95573, true, false},
    {"dense 0.49 6x6", 0x77f11d07d180ee1d, 0x8f5c2462e154dbc2, true, false},
    {"dense 0.71 5x5", 0x294183da3b8221fa, 0x3c0d17bad169557b, false, false},
    {"dense 0.74 4x6", 0x11dcc14f024d751f, 0x3c0d17bad169557b, false, false},
    {"dense 0.68 4x5", 0x5b65622a5220c008, 0x4dc81fcab448242d, true, false},
    {"dense 0.72 5x5", 0x0559952acbbabccf, 0x3c0d17bad169557b, false, false},
    {"dense 0.70 4x6", 0x844a96410299d44a, 0x3c0d17bad169557b, false, false},
    {"dense 0.60 5x6", 0x0b76d900be39e61c, 0x52d44e037d4fc127, true, false},
    {"dense 0.49 6x6", 0x674bd294a77dee73, 0x8efdfac9f35b5c96, true, false},
    {"dense 0.72 5x5", 0xd04e728300886a0f, 0x3c0d17bad169557b, false, false},
    {"dense 0.70 4x6", 0x4c38456f6e362188, 0x3c0d17bad169557b, false, false},
    {"dense 0.69 4x5", 0xd8939bc65f56a6a1, 0x3c0d17bad169557b, false, false},
    {"dense 0.72 5x5", 0x97114c000be87c90, 0x3c0d17bad169557b, false, false},
    {"dense 0.73 4x6", 0x613b4a1dcb5f59c9, 0x250112c9366c2c3f, true, false},
    {"dense 0.64 5x6", 0xb60fa9363f998e8e, 0xa9a8f0ca2253e7f7, true, false},
    {"dense 0.48 6x6", 0x6cfd0ca51a92d9c4, 0xf789f968b516e84a, true, true},
    {"dense 0.72 5x5", 0x9db6a05133e0c384, 0x3c0d17bad169557b, false, false},
    {"dense 0.68 4x6", 0x2484305e44f27aa3, 0x3c0d17bad169557b, false, false},
    {"dense 0.70 4x5", 0xe03732e011c2fa20, 0x3c0d17bad169557b, false, false},
    {"dense 0.74 5x5", 0xc41139b174000c02, 0x3c0d17bad169557b, false, false},
    {"dense 0.72 4x6", 0xd923a739d93ba2dd, 0x3c0d17bad169557b, false, false},
    {"next 8 6x6", 0xbf0d376e70e5b0b0, 0x7569d75f105f43ec, true, false},
    {"next 9 6x6", 0x3a9678812b94add3, 0xd05d8008a7302536, true, false},
    {"next 10 6x6", 0xd764c3ca572fec26, 0x42499354665f23a8, true, false},
    {"next 8 7x7", 0x71635c5ad3b3933b, 0xf61bbf6aee6a1cfe, true, true},
    {"next 9 7x7", 0xdec1863fec962f71, 0xeb8ba9ffe06aaf10, true, false},
    {"next 10 7x7", 0x9cf88ffc868efd23, 0x7cfce784168e66dc, true, false},
    {"next 8 8x8", 0x085be6763a41d961, 0x074c25d9c7bb9d55, true, false},
    {"next 9 8x8", 0xe9a98b30cf7a8440, 0xa8637c7d6fa778e3, true, false},
    {"next 10 8x8", 0x660965d1e2b46b5e, 0xa9e34c3d4c51f981, true, true},
    {"next 8 9x9", 0x191012e18615e714, 0xd8880a4bea72e334, true, true},
    {"next 9 9x9", 0x00602cf38da31971, 0xf5f12b4ab2ba936c, true, false},
    {"next 10 9x9", 0x47cfa0f303c046c3, 0x50ecdfe20a44c6e4, true, false},
    {"next 8 10x10", 0xf38ad5e24de6f2cf, 0x8b1417d06a88459e, true, false},
    {"next 9 10x10", 0x6f860417a6f8a808, 0x6c17edc7337bde80, true, false},
    {"next 10 10x10", 0x3aa1eecd11d48782, 0x5410af203d59ca88, true, false},
    {"next 8 11x11", 0xe8e9f3ce3c2e7ca3, 0x51705a7ec607165a, true, false},
    {"next 9 11x11", 0xef017aee51e70ded, 0xfba63dba65056408, true, true},
    {"next 10 11x11", 0x44e6f5a7b72ffe51, 0xe1053ce525d09942, true, false},
};

TEST(HardFamilies, SearchGivesTheStoredAnswers) {
  std::vector<DrawnInstance> instances = hard_instances();
  ASSERT_EQ(instances.size(), std::size(hard_answers));
  long splits_before = splits();
  for (std::size_t k = 0; k < instances.size(); ++k) {
    const DrawnInstance& in = instances[k];
    const HardAnswer& want = hard_answers[k];
    std::string input = text(in);
    ASSERT_TRUE(in.family == want.family && testkit::digest(input) == want.instance)
        << "instance " << k << " (" << in.family << ") is not the one its answer was made for\n" << input;
    std::string got = by_search(load(input));
    std::string shown = std::to_string(k) + ": " + in.family + "\n" + input + "the search gave\n" + got;
    EXPECT_EQ(got != "none", want.seated) << shown;
    EXPECT_EQ(testkit::digest(got), want.answer) << shown;
  }
  // Or the four threads never shared a test, and the comparison says
  // nothing about them.
  EXPECT_GT(splits() - splits_before, 10);
  int seated = 0, confirmed = 0;
  for (const HardAnswer& a : hard_answers) {
    seated += a.seated;
    confirmed += a.confirmed;
  }
  std::cout << std::size(hard_answers) << " stored answers (" << seated << " seated), " << confirmed
            << " confirmed by the plain search\n";
}

// With a work budget the search stops (-1, no seating given) or gives the
// answer it gives without one; the budget bites on these instances, and one
// thread or four stop at the same place.
TEST(HardFamilies, BudgetStopsOrGivesTheAnswer) {
  std::vector<DrawnInstance> instances = hard_instances();
  int stopped = 0;
  for (std::size_t k = 0; k < 12; ++k) {
    const HardAnswer& want = hard_answers[k];
    Instance in = load(text(instances[k]));
    for (const SearchVersion& v : search_versions()) {
      if (!v.runs) continue;
      for (std::int64_t budget : {std::int64_t{0}, std::int64_t{100}, std::int64_t{10000}, INT64_MAX}) {
        std::string shown = std::to_string(k) + " " + v.name + ", budget " + std::to_string(budget);
        int answer[2];
        for (int threads : {1, 4}) {
          v.prepare(in, threads);
          SearchAnswer a = v.first_seating_within(budget);
          answer[threads / 4] = a.found;
          std::string got = a.found == 1 ? seating_text(in, a.grid) : "none";
          if (a.found >= 0) {
            EXPECT_EQ(testkit::digest(got), want.answer) << shown;
          }
        }
        EXPECT_EQ(answer[0], answer[1]) << shown;
        if (budget == INT64_MAX) {
          EXPECT_GE(answer[0], 0) << shown;
        }
        stopped += answer[0] < 0;
      }
    }
  }
  EXPECT_GT(stopped, 6);
  std::cout << stopped << " stopped\n";
}

// Each person an enemy of the next 10 on 6 x 10: the search as it was
// before the work on the hard families took 252 s to reach this seating
// (measured once, outside the suite), today's needs a few hundredths.
TEST(HardFamilies, ChainAnOlderSearchNeedsMinutesFor) {
  EXPECT_EQ(by_search(load(text(next_d(6, 10, 10)))), testkit::chain_seating("\n"));
}

}  // namespace
