// The whole solve: shortest on every small problem, its claims on large
// ones, node budgets that repeat, the progress shown; the construction.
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
#include "search_cases.h"
#include "solve_state.h"

namespace pilesearch {
namespace {

using namespace cases;

// The answer file the program writes, with LF line ends: the judge drops CR.
std::string answer_file(const std::vector<Move>& moves) {
  std::string s = std::to_string(moves.size()) + "\n";
  for (const Move& m : moves) s += std::to_string(m.source) + " " + std::to_string(m.target) + "\n";
  return s;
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
TEST(Solve, NodeBudgetsRepeatAndProvenAnswersAreTheUnlimitedSearchs) {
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

// Where a beam search finds an answer of as many moves as the bound, the
// search ends with it, without looking for the first answer of that length
// in the order of the moves.  On this problem the 4096 wide beam search
// finds 35 moves, the shortest, other moves than the deepening's first.
TEST(Solve, AShortestAnswerFromABeamSearchComesWithTheProof) {
  Piles p{691185330, 161741432, 426463381};
  Answer r = solve(p, {INFINITY, UINT64_MAX});
  ASSERT_EQ(r.bound, 35);
  ASSERT_EQ(r.moves.size(), 35u);
  solving::start_budget({INFINITY, UINT64_MAX}, nullptr);
  std::vector<Move> beamed = construct(p);
  solving::beam(p, 4096, false, true, beamed);
  EXPECT_EQ(answer_file(r.moves), answer_file(beamed));
  solving::beam_due = UINT64_MAX;  // no beam search
  solving::forget_table();
  solving::best = {construct(p), 35};
  ASSERT_TRUE(solving::first_within(p, 35, 35));
  EXPECT_NE(answer_file(solving::best.moves), answer_file(r.moves));
}

// The widest beam search tries exactly the states it kept early on: on
// these evenly spaced amounts its ranking alone ends one move above the
// shortest, and the tries find the shortest, as the solve proves it.
TEST(Solve, TheWidestBeamSearchTriesItsEarlyStatesExactly) {
  Piles p{355660719, 487302276, 618943833};
  Answer proven = solve(p, {INFINITY, UINT64_MAX});
  ASSERT_EQ(proven.bound, 30);
  ASSERT_EQ(proven.moves.size(), 30u);
  solving::start_budget({INFINITY, UINT64_MAX}, nullptr);
  solving::beam_due = UINT64_MAX;
  solving::forget_table();
  std::vector<Move> ranked = construct(p), tried = construct(p);
  solving::beam(p, 4096, false, false, ranked);
  solving::beam(p, 4096, false, true, tried);
  EXPECT_EQ(ranked.size(), 31u);
  EXPECT_EQ(tried.size(), 30u);
  EXPECT_EQ(fault(p, tried), "");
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
