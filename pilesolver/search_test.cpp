#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "blackbox.h"
#include "plain.h"
#include "search.h"

namespace pilesearch {
namespace {

// Every problem with a total up to this is compared with the exhaustive
// search; the sanitizer build sweeps fewer (see CMakeLists.txt).
#ifndef SWEEP_TOTAL
#define SWEEP_TOTAL 200
#endif

using i64 = std::int64_t;

// What the judge does with the moves, in 64 bits so that no wrap can hide a
// fault, and more: the answer must be finished, by a last move that empties
// its source, or have no moves when a pile is empty.  Empty when it is; what
// went wrong otherwise.
std::string fault(const Piles& start, const std::vector<Move>& moves) {
  i64 a[4] = {0, start[0], start[1], start[2]};
  if (moves.empty()) return a[1] && a[2] && a[3] ? "no moves, but no pile is empty" : "";
  for (std::size_t k = 0; k < moves.size(); ++k) {
    int p = moves[k].source, q = moves[k].target;
    std::string at = "move " + std::to_string(k + 1) + ": ";
    if (p < 1 || p > 3 || q < 1 || q > 3 || p == q) return at + "bad piles";
    if (a[p] < a[q]) return at + "source holds less than target";
    a[p] -= a[q];
    a[q] *= 2;
    bool last = k + 1 == moves.size();
    if (a[p] == 0 && !last) return at + "empties its source too early";
    if (a[p] != 0 && last) return at + "the last move leaves its source non-empty";
  }
  return "";
}

std::string text(const Piles& a) {
  return std::to_string(a[0]) + " " + std::to_string(a[1]) + " " + std::to_string(a[2]);
}

// A total from 3 to top, spread evenly over its logarithm.
std::uint32_t log_uniform_total(double top, std::mt19937& random) {
  double exponent = std::uniform_real_distribution<double>(std::log(3.0), std::log(top))(random);
  return static_cast<std::uint32_t>(std::exp(exponent));
}

// Three non-empty piles that add up to total (at least 3), cut at two
// uniform points.
Piles cut_into_three(std::uint32_t total, std::mt19937& random) {
  std::uint32_t x = std::uniform_int_distribution<std::uint32_t>(1, total - 2)(random);
  std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(x + 1, total - 1)(random);
  return {x, y - x, total - y};
}

// Evenly spaced amounts (a, a + d, a + 2d) near total (at least 6); a may
// be 0.
Piles evenly_spaced(std::uint32_t total, std::mt19937& random) {
  std::uint32_t d = std::uniform_int_distribution<std::uint32_t>(1, total / 3 - 1)(random);
  std::uint32_t first = (total - 3 * d) / 3;
  return {first, first + d, first + 2 * d};
}

// The answer file the program writes, with LF line ends: the judge drops CR.
std::string answer_file(const std::vector<Move>& moves) {
  std::string s = std::to_string(moves.size()) + "\n";
  for (const Move& m : moves) s += std::to_string(m.source) + " " + std::to_string(m.target) + "\n";
  return s;
}

// The reference itself, on problems worked out by hand.
TEST(Distances, MatchKnownProblems) {
  // (3, 5, 8): 3 -> 1 gives (6, 5, 5), then one move between the equal piles.
  EXPECT_EQ(Distances(16)(3, 5), 2);
  EXPECT_EQ(Distances(3)(1, 1), 1);
  EXPECT_EQ(Distances(7)(0, 3), 0);
  // (1, 2, 4): 3 -> 1 gives (2, 2, 3).
  EXPECT_EQ(Distances(7)(1, 2), 2);
  // (1, 4, 6): its three moves give (2, 3, 6), (2, 4, 5) and (1, 8, 2), no two
  // piles equal; 3 -> 1 on (2, 4, 5) gives (4, 4, 3).
  EXPECT_EQ(Distances(11)(1, 4), 3);
}

// The search over sorted states finds the same hardest count as the one
// over all ordered states, and a problem that needs it.
TEST(Distances, MostMovesOverSortedStatesAsOverAll) {
  for (int total = 0; total <= SWEEP_TOTAL; ++total) {
    Distances all(total);
    int most = 0;
    for (int a = 0; a <= total; ++a)
      for (int b = 0; a + b <= total; ++b) most = std::max(most, all(a, b));
    Piles hardest;
    ASSERT_EQ(most_moves(total, &hardest), most) << total;
    // One problem that needs them: sorted, of this total, and needing them.
    ASSERT_TRUE(hardest[0] <= hardest[1] && hardest[1] <= hardest[2]) << text(hardest);
    if (most > 0) {
      ASSERT_EQ(hardest[0] + hardest[1] + hardest[2], std::uint32_t(total)) << total;
      ASSERT_EQ(all(int(hardest[0]), int(hardest[1])), most) << text(hardest);
    }
  }
  EXPECT_EQ(most_moves(16000), 15);  // as bench/README measured with the plain search
}

// Every ordered problem of every total up to SWEEP_TOTAL: the count is the
// shortest, proven, and the moves are legal and finished.  A sample goes
// through the built pilejudge as files.
TEST(Solve, ShortestForEveryProblemUpToTheSweepTotal) {
  long problems = 0, wrong = 0, judged = 0;
  for (int total = 0; total <= SWEEP_TOTAL; ++total) {
    Distances shortest(total);
    for (int a = 0; a <= total; ++a)
      for (int b = 0; a + b <= total; ++b) {
        Piles p{std::uint32_t(a), std::uint32_t(b), std::uint32_t(total - a - b)};
        Answer r = solve(p, 60);
        int want = shortest(a, b);
        std::string why = fault(p, r.moves);
        ++problems;
        if (why.empty() && static_cast<int>(r.moves.size()) == want && r.bound == want) {
          if (problems % 4999 == 0) {
            ++judged;
            std::string problem = text(p) + " " + std::to_string(want);
            Result j = run(PILEJUDGE, {"p", "a"}, {{"p", problem}, {"a", answer_file(r.moves)}});
            EXPECT_EQ(j.out, "p\r\n" + problem + "\r\na\r\nprep=" + std::to_string(want) +
                                 " n=" + std::to_string(want) + "\r\nO.K.!\r\nresult = 10\r\n");
          }
          continue;
        }
        if (++wrong <= 10)
          ADD_FAILURE() << text(p) << ": " << r.moves.size() << " moves, bound " << r.bound << ", shortest " << want
                        << (why.empty() ? "" : "; " + why);
      }
  }
  EXPECT_EQ(wrong, 0) << "of " << problems;
  EXPECT_GT(judged, 0);
  std::printf("%ld problems with totals up to %d, %ld also judged by pilejudge\n", problems, SWEEP_TOTAL, judged);
}

// The least 1-norm of a relation, by trying every (x, y) with |x| + |y| <
// limit and solving for z; limit when there is none below it.  With
// not_congruent, only relations whose entries are not all congruent mod 3.
std::uint64_t least_relation_below(const Piles& a, i64 limit, bool not_congruent = false) {
  i64 least = limit;
  for (i64 x = -limit; x <= limit; ++x)
    for (i64 y = -(limit - std::abs(x)); y <= limit - std::abs(x); ++y) {
      i64 rest = x * a[0] + y * a[1];
      if ((x == 0 && y == 0) || rest % a[2] != 0) continue;
      i64 z = -rest / a[2];
      if (not_congruent && (x - y) % 3 == 0 && (y - z) % 3 == 0) continue;
      least = std::min(least, std::abs(x) + std::abs(y) + std::abs(z));
    }
  return static_cast<std::uint64_t>(least);
}

// The norm that bounds the moves skips relations with entries all congruent
// mod 3, such as the (1, -2, 1) of evenly spaced amounts.
TEST(Bound, UnitNormIsTheLeastOneNormOfTheRelationsNotCongruent) {
  struct Case {
    Piles a;
    std::uint64_t norm;
  };
  // (3, 5, 8): (1, 1, -1); (1, 2, 3): (1, 1, -1) again, not (1, -2, 1);
  // (5, 7, 9): (1, -2, 1) skipped, then (4, 1, -3).
  for (Case c : std::vector<Case>{{{3, 5, 8}, 3}, {{1, 2, 3}, 3}, {{5, 7, 9}, 8}, {{0, 3, 4}, 1}, {{4, 4, 9}, 2}})
    EXPECT_EQ(unit_norm(c.a), c.norm) << text(c.a);
  EXPECT_GE(least_moves(Piles{1234567, 11234567, 21234567}), 20);  // relation_norm gives 2
  std::mt19937 random(29);
  int checked = 0, evenly = 0;
  for (int k = 0; k < 4000; ++k) {
    std::uint32_t total = log_uniform_total(1e5, random);
    Piles p = cut_into_three(total, random);
    if (k % 4 == 0 && total >= 6) {
      p = evenly_spaced(total, random);
      if (p[0] == 0) continue;
      ++evenly;
    }
    std::uint64_t norm = unit_norm(p);
    ASSERT_GE(norm, relation_norm(p)) << text(p);
    if (norm > 600) continue;  // the brute force takes the square of it
    ASSERT_EQ(least_relation_below(p, static_cast<i64>(norm) + 1, true), norm) << text(p);
    ++checked;
  }
  EXPECT_GT(checked, 1500);
  EXPECT_GT(evenly, 500);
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
// at most one.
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
        for (Move m : all_moves) {
          if (!legal(p, m)) continue;
          ASSERT_LE(bound, least_moves(apply(p, m)) + 1) << text(p);
        }
      }
  }
  std::printf("%ld states, bound equal to the shortest count on %ld\n", states, tight);
}

// Random problems whose total fills 31 bits, and some built to be awkward.
std::vector<Piles> large_problems(int count) {
  std::mt19937 random(13);
  std::vector<Piles> v = {
      {1, 1, 2147483645}, {1, 2, 2147483644}, {2147483645, 1, 1}, {1073741824, 1073741823, 0},
      {1, 1073741823, 1073741823}, {715827882, 715827882, 715827883}, {1, 3, 2147483643},
      {65536, 131072, 1073741824}, {1836311903, 165580141, 102334155},  // Fibonacci numbers
  };
  while (static_cast<int>(v.size()) < count) {
    std::uint32_t total = std::uniform_int_distribution<std::uint32_t>(1, 2147483647)(random);
    std::uint32_t x = std::uniform_int_distribution<std::uint32_t>(0, total)(random);
    std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(0, total)(random);
    if (x > y) std::swap(x, y);
    v.push_back({x, y - x, total - y});
  }
  return v;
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

TEST(Construct, FinishesEveryLargeProblem) {
  for (const Piles& p : large_problems(20000)) {
    std::vector<Move> moves = construct(p);
    ASSERT_EQ(fault(p, moves), "") << text(p);
  }
}

// Within a small budget the search proves a bound; every claim "no answer
// has fewer than bound moves" is checked as far as a plain search can afford,
// up to 14 moves, and the answer is legal, finished and in time.
TEST(Solve, LargeProblemsWithinTheBudgetAndTheirClaimsHold) {
  using Clock = std::chrono::steady_clock;
  constexpr double budget = 0.02;
  int checked = 0;
  for (const Piles& p : large_problems(40)) {
    Clock::time_point start = Clock::now();
    Answer r = solve(p, budget);
    double took = std::chrono::duration<double>(Clock::now() - start).count();
    EXPECT_EQ(fault(p, r.moves), "") << text(p);
    EXPECT_LT(took, budget + 0.05) << text(p);
    ASSERT_LE(r.bound, static_cast<int>(r.moves.size())) << text(p);
    if (r.moves.empty()) continue;  // a pile is empty: nothing to prove
    ASSERT_GE(r.bound, 1) << text(p);
    // The claim up to what a plain search affords: the bound of moves alone
    // reaches beyond that.
    int within = std::min(r.bound - 1, 14);
    EXPECT_TRUE(none_within(p, within)) << text(p) << ": an answer of at most " << within << " moves";
    checked += within == 14;
  }
  EXPECT_GT(checked, 25);  // the random ones nearly all claim more than 14
}

// Totals up to 2^16: proven shortest within a generous budget, which the
// plain search confirms; then, under budgets that run out at every stage of
// the search, each bound claimed stays at or below that shortest count.
TEST(Solve, MidSizeProblemsClaimsHold) {
  std::mt19937 random(7);
  int proven = 0, cut = 0;
  for (int k = 0; k < 40; ++k) {
    Piles p = cut_into_three(std::uniform_int_distribution<std::uint32_t>(3, 65536)(random), random);
    Answer r = solve(p, 1);
    ASSERT_EQ(fault(p, r.moves), "") << text(p);
    int shortest = static_cast<int>(r.moves.size());
    if (r.bound != shortest) continue;
    ++proven;
    EXPECT_TRUE(none_within(p, shortest - 1)) << text(p);
    for (double budget : {1e-5, 3e-5, 1e-4, 3e-4, 1e-3, 3e-3}) {
      Answer b = solve(p, budget);
      EXPECT_EQ(fault(p, b.moves), "") << text(p);
      EXPECT_LE(b.bound, shortest) << text(p) << " in " << budget << " s";
      EXPECT_GE(static_cast<int>(b.moves.size()), shortest) << text(p) << " in " << budget << " s";
      if (b.bound < static_cast<int>(b.moves.size())) ++cut;
    }
  }
  EXPECT_GT(proven, 30);
  EXPECT_GT(cut, 30);
  std::printf("%d proven, %d runs cut short\n", proven, cut);
}


// A budget in nodes: the same run every time, whatever the clock says, never
// more nodes than allowed; and whenever a count is claimed proven, under any
// budget, its moves are those of the unlimited search, also where beam
// searches had found an answer of that length first.
TEST(Solve, NodeBudgetsRepeatAndProvenAnswersAreTheFirst) {
  // Evenly spaced amounts, whose proofs take long enough for beam searches
  // to run, and small problems, where the construction is often shortest:
  // both hold an answer of the shortest length before the proof.
  std::mt19937 random(23);
  std::vector<Piles> problems = {{1234567, 11234567, 21234567}, {5000001, 7000003, 9000005}};
  while (problems.size() < 4) {
    Piles p = evenly_spaced(std::uniform_int_distribution<std::uint32_t>(10000000, 100000000)(random), random);
    if (p[0] > 0) problems.push_back(p);
  }
  // Small ones whose construction is already shortest but not shown so by
  // the bound alone.
  std::size_t small_from = problems.size();
  while (problems.size() < small_from + 30) {
    Piles p = cut_into_three(std::uniform_int_distribution<std::uint32_t>(100, 100000)(random), random);
    Answer full = solve(p, {INFINITY, UINT64_MAX});
    if (construct(p).size() == full.moves.size() && least_moves(p) < full.bound) problems.push_back(p);
  }
  int cut = 0, proven_cut = 0, held_back = 0;
  for (const Piles& p : problems) {
    Answer full = solve(p, {INFINITY, UINT64_MAX});
    ASSERT_EQ(full.bound, static_cast<int>(full.moves.size())) << text(p);
    // Rising by 2.5 times, and one node short of the whole search, which
    // cuts its last depth.
    std::vector<std::uint64_t> budgets = {full.nodes - 1, full.nodes};
    for (std::uint64_t n = 1; n < 2 * full.nodes; n = n * 5 / 2 + 1) budgets.push_back(n);
    // On the small ones every budget of the last 300 nodes: the last depths.
    if (&p - problems.data() >= static_cast<long>(small_from))
      for (std::uint64_t n = full.nodes > 300 ? full.nodes - 300 : 1; n < full.nodes; ++n) budgets.push_back(n);
    for (std::uint64_t n : budgets) {
      Answer r = solve(p, {INFINITY, n}), again = solve(p, {1e6, n});
      ASSERT_EQ(fault(p, r.moves), "") << text(p);
      EXPECT_LE(r.nodes, n) << text(p);
      EXPECT_TRUE(r.moves.size() == again.moves.size() && std::equal(r.moves.begin(), r.moves.end(), again.moves.begin(),
                                                                    [](Move x, Move y) { return x.source == y.source && x.target == y.target; }) &&
                  r.bound == again.bound && r.nodes == again.nodes)
          << text(p) << " with " << n << " nodes";
      EXPECT_LE(r.bound, full.bound) << text(p);
      bool proven = r.bound == static_cast<int>(r.moves.size());
      if (proven) {
        EXPECT_EQ(answer_file(r.moves), answer_file(full.moves)) << text(p) << " with " << n << " nodes";
      }
      if (r.nodes < n) continue;
      ++cut;
      proven_cut += proven;
      held_back += r.moves.size() == full.moves.size() && r.bound < full.bound;
    }
  }
  EXPECT_GT(cut, 50);
  EXPECT_GT(held_back, 30);  // runs that held an answer of the shortest length, not yet proven
  std::printf("%d runs cut short, %d of them proven, %d holding a shortest answer unproven\n", cut, proven_cut, held_back);
}

// The progress reported: nodes rising, the answer known never longer, the
// bound never above it.
std::vector<Progress> seen;
void record(const Progress& p) { seen.push_back(p); }

TEST(Solve, ProgressReportsTheSearchAsItGoes) {
  seen.clear();
  Answer r = solve({170915920, 492833429, 814750938}, {INFINITY, 3000000}, record);
  ASSERT_GT(seen.size(), 1000u);
  for (std::size_t k = 1; k < seen.size(); ++k) {
    EXPECT_GT(seen[k].nodes, seen[k - 1].nodes);
    EXPECT_GE(seen[k].seconds, seen[k - 1].seconds);
    EXPECT_LE(seen[k].found, seen[k - 1].found);
    EXPECT_LE(seen[k].bound, static_cast<int>(seen[k].found));
  }
  EXPECT_LE(seen.back().nodes, r.nodes);
  EXPECT_GE(seen.back().found, r.moves.size());
}

}  // namespace
}  // namespace pilesearch
