// The relation bound (relations.cpp): its norms against a brute force, its
// bound against the shortest counts, its basis followed along moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <random>
#include <vector>

#include "plain.h"
#include "search_cases.h"
#include "solve_state.h"

namespace pilesearch {
namespace {

using namespace cases;

// The least 1-norm of a relation, by trying every (x, y) with |x| + |y| <
// limit and solving for z; limit when there is none below it.  With
// counting, only relations that count: no odd number above 1 divides both
// differences of their entries.
std::uint64_t least_relation_below(const Piles& a, i64 limit, bool counting = false) {
  i64 least = limit;
  for (i64 x = -limit; x <= limit; ++x)
    for (i64 y = -(limit - std::abs(x)); y <= limit - std::abs(x); ++y) {
      i64 rest = x * a[0] + y * a[1];
      if ((x == 0 && y == 0) || rest % a[2] != 0) continue;
      i64 z = -rest / a[2];
      if (counting && odd_common_factor(x, y, z) != 1) continue;
      least = std::min(least, std::abs(x) + std::abs(y) + std::abs(z));
    }
  return static_cast<std::uint64_t>(least);
}

// The norm that bounds the moves skips the relations that never become a
// unit vector: those whose entries are all congruent modulo an odd number,
// such as the (1, -2, 1) of evenly spaced amounts, modulo 3, or (6, 1, -9)
// modulo 5.
TEST(Bound, UnitNormIsTheLeastOneNormOfTheRelationsThatCount) {
  struct Case {
    Piles a;
    std::uint64_t norm;
  };
  // (3, 5, 8): (1, 1, -1); (1, 2, 3): (1, 1, -1) again, not (1, -2, 1);
  // (5, 7, 9): (1, -2, 1) skipped, then (4, 1, -3); (5, 6, 19): (-1, 4, -1)
  // skipped (modulo 5), then (-4, -3, 2).
  for (Case c : std::vector<Case>{{{3, 5, 8}, 3}, {{1, 2, 3}, 3}, {{5, 7, 9}, 8}, {{0, 3, 4}, 1}, {{4, 4, 9}, 2},
                                  {{5, 6, 19}, 9}})
    EXPECT_EQ(unit_norm(c.a), c.norm) << text(c.a);
  EXPECT_GE(least_moves(Piles{1234567, 11234567, 21234567}), 20);  // relation_norm gives 2
  // (6, 1, -9), of norm 16, does not count; the bound was 4 with it.
  EXPECT_GE(least_moves(Piles{681216536, 681216531, 529835083}), 25);  // 31 moves are needed
  std::mt19937 random(29);
  int checked = 0, evenly = 0, ratios = 0;
  for (int k = 0; k < 6000; ++k) {
    std::uint32_t total = log_uniform_total(1e5, random);
    Piles p = cut_into_three(total, random);
    if (k % 3 == 1 && total >= 6) {
      p = evenly_spaced(total, random);
      if (p[0] == 0) continue;
      ++evenly;
    } else if (k % 3 == 2 && total >= 40) {
      p = small_ratios(total, random);
      ++ratios;
    }
    std::uint64_t norm = unit_norm(p);
    ASSERT_GE(norm, relation_norm(p)) << text(p);
    if (norm > 600) continue;  // the brute force takes the square of it
    ASSERT_EQ(least_relation_below(p, static_cast<i64>(norm) + 1, true), norm) << text(p);
    ++checked;
  }
  EXPECT_GT(checked, 2500);
  EXPECT_GT(evenly, 1000);
  EXPECT_GT(ratios, 1000);
}

// The quick test of whether a relation counts, by the primes of the state's
// total, against the gcd of the differences of its entries: on relations
// x s + y t with no odd factor common to x and y, of random states, evenly
// spaced ones and small ratios, with totals up to 2^31.
TEST(Bound, RelationsCountByThePrimesOfTheTotal) {
  std::mt19937 random(31);
  int counted = 0, refused = 0;
  for (int k = 0; k < 3000; ++k) {
    std::uint32_t total = log_uniform_total(2147483647.0, random);
    Piles p = k % 3 == 0 ? cut_into_three(std::max<std::uint32_t>(total, 3), random)
              : k % 3 == 1 ? evenly_spaced(std::max<std::uint32_t>(total, 6), random)
                           : small_ratios(std::max<std::uint32_t>(total, 40), random);
    if (p[0] == 0 || p[1] == 0 || p[2] == 0) continue;
    Relations r = relations(p);
    const solving::OddPrimes& primes = solving::primes_of(r);
    for (i64 y = 0; y <= 6; ++y)
      for (i64 x = -6; x <= 6; ++x) {
        i64 g = std::gcd(x, y);
        if (g == 0 || (g >> __builtin_ctzll(static_cast<std::uint64_t>(g))) != 1) continue;
        Relation w;
        for (int i = 0; i < 3; ++i) w[i] = x * r.s[i] + y * r.t[i];
        bool counts = solving::counts(primes, w[0], w[1], w[2]);
        ASSERT_EQ(counts, odd_common_factor(w[0], w[1], w[2]) == 1) << text(p) << " x " << x << " y " << y;
        counted += counts;
        refused += !counts;
      }
  }
  EXPECT_GT(counted, 10000);
  EXPECT_GT(refused, 10000);
}

TEST(Bound, RelationNormIsTheLeastOneNorm) {
  struct Case {
    Piles a;
    std::uint64_t norm;
  };
  // (225, 254, 284): (-2, -15, 15) with norm 32, while the shortest relation
  // in length, (-18, 7, 8), has norm 33.
  for (Case c : std::vector<Case>{{{225, 254, 284}, 32}, {{3, 5, 8}, 3}, {{1, 1, 2}, 2}, {{0, 3, 4}, 1},
                                  {{5, 7, 9}, 4}, {{2147483645, 1, 1}, 2}})
    EXPECT_EQ(relation_norm(c.a), c.norm) << text(c.a);
  // Totals spread evenly over their logarithm up to 10^6; the search below
  // also finds whether the norm claimed is a relation at all.
  std::mt19937 random(19);
  for (int k = 0; k < 3000; ++k) {
    Piles p = cut_into_three(log_uniform_total(1e6, random), random);
    std::uint64_t norm = relation_norm(p);
    ASSERT_EQ(least_relation_below(p, static_cast<i64>(norm) + 1), norm) << text(p);
  }
}

// The bound never claims more moves than the shortest answer needs, on every
// state up to the sweep total, and it is consistent: one move lowers it by
// at most one; within_bound says whether it is at most a count.
TEST(Bound, NeverAboveTheShortestCountUpToTheSweepTotal) {
  long states = 0, tight = 0;
  for (int total = 0; total <= SWEEP_TOTAL; ++total) {
    Distances shortest(total);
    for (int a = 0; a <= total; ++a)
      for (int b = 0; a + b <= total; ++b) {
        Piles p{std::uint32_t(a), std::uint32_t(b), std::uint32_t(total - a - b)};
        int bound = least_moves(p);
        ++states;
        tight += bound == shortest(a, b);
        ASSERT_LE(bound, shortest(a, b)) << text(p);
        if (a > 0 && b > 0 && a + b < total) {  // the shortcut the search takes
          for (int left = std::max(bound - 2, 0); left <= bound + 1; ++left) {
            ASSERT_EQ(within_bound(relations(p), left), bound <= left) << text(p) << " within " << left;
          }
        }
        for (Move m : all_moves) {
          if (!legal(p, m)) continue;
          ASSERT_LE(bound, least_moves(apply(p, m)) + 1) << text(p);
        }
      }
  }
  std::printf("%ld states, bound equal to the shortest count on %ld\n", states, tight);
}

// Followed one by one, the relations decide exactly whether an answer of at
// most left moves exists, wherever they are few enough to be followed: on
// every state of the totals below and every left from 4 up.  Relations of
// small states are short, so most of them are followed somewhere.
TEST(Bound, RelationsFollowedOneByOneDecideTheCount) {
  solving::start_budget({INFINITY, UINT64_MAX}, nullptr);
  solving::followed = solving::followed_most;
  long decided = 0, yes = 0;
  for (int total = 3; total <= 120; ++total) {
    Distances shortest(total);
    for (int a = 1; a < total; ++a)
      for (int b = 1; a + b < total; ++b) {
        Piles p{std::uint32_t(a), std::uint32_t(b), std::uint32_t(total - a - b)};
        Relations r = relations(p);
        for (int left = 4; left <= 12; ++left) {
          solving::Ranges k = solving::ranges(r, left);
          if (!solving::few_relations(k)) continue;
          bool within = shortest(a, b) <= left, followed = solving::might_finish(p, r, k, left);
          ASSERT_EQ(followed, within) << text(p) << " within " << left << ", shortest " << shortest(a, b);
          ++decided;
          yes += within;
        }
      }
  }
  EXPECT_GT(yes, 100000);
  EXPECT_GT(decided - yes, 100000);
  std::printf("%ld decided, %ld with an answer\n", decided, yes);
}

// The basis the search carries from move to move spans the same relations
// as one computed afresh, is reduced, and gives the same norm: on random
// walks from large problems and along the construction's moves.
TEST(Bound, RelationsFollowedAlongMovesAreThoseOfTheState) {
  __extension__ typedef __int128 i128;
  auto dot = [](const Relation& r, const Piles& a) { return i128{r[0]} * a[0] + i128{r[1]} * a[1] + i128{r[2]} * a[2]; };
  auto cross = [](const Relations& r) {
    const Relation &s = r.s, &t = r.t;
    return std::array<i128, 3>{i128{s[1]} * t[2] - i128{s[2]} * t[1], i128{s[2]} * t[0] - i128{s[0]} * t[2],
                               i128{s[0]} * t[1] - i128{s[1]} * t[0]};
  };
  auto length2 = [](const Relation& r) { return i128{r[0]} * r[0] + i128{r[1]} * r[1] + i128{r[2]} * r[2]; };
  std::mt19937 random(5);
  long steps = 0;
  for (const Piles& start : large_problems(300)) {
    Piles a = start;
    if (a[0] == 0 || a[1] == 0 || a[2] == 0) continue;
    Relations r = relations(a);
    for (int k = 0; k < 60; ++k) {
      Move m;
      if (finishing(a, m)) break;
      std::vector<Move> legal_moves;
      for (Move move : all_moves)
        if (legal(a, move)) legal_moves.push_back(move);
      Move move = legal_moves[std::uniform_int_distribution<std::size_t>(0, legal_moves.size() - 1)(random)];
      r = relations_after(r, move);
      a = apply(a, move);
      Relations fresh = relations(a);
      std::array<i128, 3> c = cross(r), f = cross(fresh);
      bool same_cell = (c[0] == f[0] && c[1] == f[1] && c[2] == f[2]) || (c[0] == -f[0] && c[1] == -f[1] && c[2] == -f[2]);
      i128 st = i128{r.s[0]} * r.t[0] + i128{r.s[1]} * r.t[1] + i128{r.s[2]} * r.t[2];
      ASSERT_TRUE(dot(r.s, a) == 0 && dot(r.t, a) == 0 && same_cell) << text(start) << " at " << text(a);
      ASSERT_TRUE(length2(r.s) <= length2(r.t) && 2 * (st < 0 ? -st : st) <= length2(r.s)) << text(a);
      ASSERT_EQ(relation_norm(r), relation_norm(a)) << text(a);
      ++steps;
    }
  }
  EXPECT_GT(steps, 5000);
}

}  // namespace
}  // namespace pilesearch
