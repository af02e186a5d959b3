// The driver of a solve (see search.h for its parts): the construction and
// the relation bound first, then beam searches and the deepening in turn.
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <vector>

#include "search.h"
#include "solve_state.h"

namespace pilesearch {

using namespace solving;

Piles apply(Piles a, Move m) {
  u32& source = a[m.source - 1];
  u32& target = a[m.target - 1];
  source -= target;
  target *= 2;
  return a;
}

bool finishing(const Piles& a, Move& m) {
  // Unrolled as in down: this runs on every state the search reaches.
#pragma GCC unroll 6
  for (Move between : all_moves)
    if (a[between.source - 1] == a[between.target - 1]) {
      m = between;
      return true;
    }
  return false;
}

std::vector<Move> construct(Piles a) {
  std::vector<Move> moves;
  Move m;
  while (!has_empty(a)) {
    if (finishing(a, m)) {
      moves.push_back(m);
      break;
    }
    int order[3] = {0, 1, 2};
    std::sort(order, order + 3, [&](int i, int j) { return a[i] < a[j]; });
    int small = order[0], middle = order[1], large = order[2];
    // The 1 digits of q take q*a from the middle pile, the 0 digits less than
    // that from the largest, which never runs out: it holds at least q*a.
    u32 q = a[middle] / a[small];
    for (; q; q >>= 1) {
      m = (q & 1) ? Move{middle + 1, small + 1} : Move{large + 1, small + 1};
      moves.push_back(m);
      a = apply(a, m);
      if (has_empty(a)) return moves;
      if (q > 1 && finishing(a, m)) {
        moves.push_back(m);
        return moves;
      }
    }
  }
  return moves;
}

namespace {

// The beam searches' schedule: ever wider, 4 times the last, while the next
// one keeps them within their share; only worth it where the search takes
// long, so the first waits for the deepening to have taken some time.
// Measured in nodes, not time, so that which of them run depends on the
// problem alone.
Piles beam_start;        // the problem
std::size_t width;       // of the next beam search
u64 beamed, last;        // nodes of all beam searches, of the last one
bool beam_shortened;     // a beam search found a shorter answer since this was last cleared
bool both_ways;          // each width runs twice, by the shortest relation that counts and by the longer one
bool by_longer;          // the next beam search ranks by the longer relation

// The nodes from which the next beam search is due; none past the widest.
u64 next_beam() {
  if (width > last_width) return UINT64_MAX;
  if (width == first_width) return beamed + first_beam_after;
  return beamed + static_cast<u64>(std::ceil(beam_cost * static_cast<double>(beamed + 4 * last) / beam_share));
}

// Whether a relation that counts for the bound is tiny against the longer
// relation of the reduced basis, as where the piles are nearly in the ratio
// of small numbers: there the beam searches ranked by the bound's norm keep
// the states where it stays tiny, and miss the short answers, which first
// halve the longer relation (see beam.cpp).  Evenly spaced amounts are not
// such: their short relation (1, -2, 1) does not count.
bool tiny_relation(const Piles& a) {
  Relations r = relations(a);
  double longer = static_cast<double>(std::abs(r.t[0]) + std::abs(r.t[1]) + std::abs(r.t[2]));
  return static_cast<double>(unit_norm(r)) * 1024 < longer;
}

// The beam searches and the deepening from a, which has no pile empty,
// starting from best as the construction and the relation bound left it.
void search(const Piles& a) {
  // best.moves may come with a proof: it is a beam search's, or the first
  // of its length in the order of the moves.  The construction's is not
  // taken, so that where it is shortest, as on many small problems, the
  // answer stays the first in that order, as it always was.  Beam searches
  // run only on long searches: their answers, where shortest, save the
  // search of the first one (about half of the solve on some evenly spaced
  // amounts).
  bool fit = false;
  beam_start = a;
  width = first_width;
  by_longer = false;
  both_ways = tiny_relation(a);
  // There the relations near the bound lie along the tiny one, and following
  // fewer of them one by one costs less than it saves (about a quarter of
  // the states on the slow ones; elsewhere, 64 makes evenly spaced amounts
  // slower).
  followed = both_ways ? followed_most_tiny : followed_most;
  beamed = last = 0;
  auto proven = [&](int d) { return fit && best.moves.size() == static_cast<std::size_t>(d); };
  for (int d = best.bound;; ++d) {
    if (proven(d)) return;
    // Depth 1 only compares the starting piles: even a budget of 0 proves
    // whether one move is enough.
    if (d > 1 && spent()) break;
    // From the depth where they are worth it, the beam searches run when
    // due, between depths or within one (from down).
    beam_due = d >= beam_from ? next_beam() : UINT64_MAX;
    beam_shortened = false;
    while (nodes >= beam_due) run_beam();
    fit |= beam_shortened;
    if (proven(d)) return;
    // The construction's answer is one move longer: before the depth whose
    // failure would prove it, the first answer of that length, so that the
    // proof comes with it.
    if (!fit && best.moves.size() == static_cast<std::size_t>(d) + 1) {
      if (spent()) break;
      fit = first_within(a, d + 1, static_cast<std::size_t>(d) + 1) || beam_shortened;
      if (out_of_budget) break;
      if (proven(d)) return;
    }
    // Where the answer held is longer, a beam search within it that finds
    // one of d moves ends it.
    beam_shortened = false;
    std::size_t stop = static_cast<std::size_t>(d) + (best.moves.size() > static_cast<std::size_t>(d));
    if (first_within(a, d, stop)) {
      best.bound = d;
      return;
    }
    fit |= beam_shortened;
    if (out_of_budget) break;
    if (proven(d)) return;
    best.bound = d + 1;
  }
  // Shown shortest, but not with an answer that may come with the proof:
  // claimed one move less.
  if (!fit && best.bound == static_cast<int>(best.moves.size())) --best.bound;
}

}  // namespace

void solving::run_beam() {
  u64 before = nodes;
  std::size_t known = best.moves.size();
  beam(beam_start, width, by_longer, width == last_width, best.moves);
  beam_shortened |= best.moves.size() < known;
  last = nodes - before;
  beamed += last;
  if (by_longer || !both_ways) width *= 4;
  by_longer = both_ways && !by_longer;
  beam_due = next_beam();
}

void solving::start_budget(Budget budget, Watch watch) {
  started = Clock::now();
  // A hundredth of the budget is left for the clock's late reads and for
  // writing the answer.
  deadline = std::isfinite(budget.seconds)
                 ? started + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(budget.seconds * 0.99))
                 : Clock::time_point::max();
  node_limit = budget.nodes;
  nodes = 0;
  out_of_budget = false;
  watcher = watch;
}

Answer solve(Piles a, Budget budget, Watch watch) {
  if (has_empty(a)) return {{}, 0};
  start_budget(budget, watch);
  forget_table();
  // The relation bound needs no search: even a budget of 0 proves it.
  best = {construct(a), least_moves(a)};
  search(a);
  best.nodes = nodes;
  return best;
}

Answer solve(Piles a, double seconds) { return solve(a, {seconds, UINT64_MAX}); }

}  // namespace pilesearch
