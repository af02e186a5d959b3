// The beam search (see search.h): states kept move after move by how close
// to finished they look, for a short answer early in a long search.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "search.h"
#include "solve_state.h"

namespace pilesearch::solving {
namespace {

// How far a state (no pile empty, relations r) looks from finished: the
// norm that the bound takes the logarithm of, the least 1-norm of a relation
// that counts (search.h).  Two equal piles give (1, -1, 0); a state one move
// earlier satisfies such a relation with coefficients up to 3, and so on:
// each move before at most doubles it.  The
// shortest relation of all would mislead on evenly spaced amounts, whose
// (1, -2, 1) stays short along moves but never finishes, and so would a
// tiny relation that does not count, such as (6, 1, -9), of piles nearly in
// the ratio of small numbers.
double tangle(const Relations& r) { return static_cast<double>(unit_norm(r)); }

// The 1-norm of the longer relation of the reduced basis.  Where the
// shortest relation is tiny against the amounts (piles nearly in the ratio
// of small numbers), it stays tiny along most moves without ever becoming a
// unit vector, and tangle favours the states that keep it; the shortest
// answers there first halve the longer relation at every move until the two
// are alike, and only then the shorter one.
double spread(const Relations& r) { return static_cast<double>(std::abs(r.t[0]) + std::abs(r.t[1]) + std::abs(r.t[2])); }

// A state of a beam search and how it was reached.
struct Step {
  Piles a;     // the amounts
  int parent;  // index of the state before, -1 for the start
  Move move;   // the move from there
};

// Moves from the start to steps[at].
std::vector<Move> moves_to(const std::vector<Step>& steps, int at) {
  std::vector<Move> moves;
  for (; steps[at].parent >= 0; at = steps[at].parent) moves.push_back(steps[at].move);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

// The widest beam search's answer is often some moves longer than the
// shortest, and the moves it loses are among the first: some state it kept
// early has a shorter way on than the one its ranking followed.  So each
// state it kept exact_left moves before its answer's last move is searched
// exactly, best ranked first, for an answer shorter than the one held
// (its relations found afresh: those carried are gone by then).  Where the
// answer found that way is shortest, it comes with the proof (search.cpp)
// and saves the deepening's search for the first answer of that length, up
// to half of a slow solve; and the deepening prunes with what these
// searches put in the table.  Measured on the progressions with
// 20 to 34 moves before the last, 28 took the fewest states; from the
// narrower beam searches, it took states from the deepening and lowered
// the bound shown within a tenth of a second.  made[j]: the first of the
// steps made j moves from the start; those of move j + 1 were made from the
// states kept at move j in their order, so these are their parents.
void try_kept(const std::vector<Step>& steps, const std::vector<std::size_t>& made, std::vector<Move>& shortest) {
  if (shortest.size() < exact_left + 2) return;
  std::size_t k = shortest.size() - 1 - exact_left;
  if (k + 1 >= made.size()) return;
  std::size_t end = k + 2 < made.size() ? made[k + 2] : steps.size();
  int tried = -1;
  for (std::size_t i = made[k + 1]; i < end; ++i) {
    int at = steps[i].parent;
    if (at == tried) continue;
    tried = at;
    // At least 1: a kept state has no two piles equal, so its answers
    // take 2 moves or more.
    int limit = static_cast<int>(shortest.size() - 1 - k);
    if (limit < 1) return;
    std::vector<Move> tail;
    if (finishes_within(steps[at].a, relations(steps[at].a), limit, tail)) {
      shortest = moves_to(steps, at);
      shortest.insert(shortest.end(), tail.begin(), tail.end());
    }
    if (out_of_budget) return;
  }
}

}  // namespace

// Keeps, move after move, the width states with the lowest tangle, distinct
// up to the order of piles, and stops at the first finished one, or where
// the budget runs out; shortest becomes its answer when that is shorter.  The
// construction from the lowest state of each move is tried as well, for
// when none finishes.  Where exact, try_kept follows.
void beam(const Piles& start, std::size_t width, bool by_longer, bool exact, std::vector<Move>& shortest) {
  // At most three states after each of width states per move, reserved at
  // once so that growing never holds two copies: with last_width and
  // beam_depth 25 MB, and 1 MB for the relations and ranks of two moves'
  // states, the most the solve needs beside the table.
  std::vector<Step> steps;
  steps.reserve(3 * width * std::min(shortest.size(), beam_depth) + 1);
  steps.push_back({start, -1, {0, 0}});
  // The states kept at this move with their amounts and relations side by
  // side, so that the loop over them reads its memory in order instead of
  // here and there in steps, which is far larger than the caches.
  struct Kept {
    Piles a;      // the amounts
    int at;       // index in steps
    Relations r;  // the relations, carried along the moves: much cheaper than finding them afresh
  };
  std::vector<Kept> layer{{start, 0, relations(start)}};
  // The states after this move's, each with its score and its name up to
  // the order of piles.  Ranked by the score, then by the index: a total
  // order, so that the states kept do not depend on how the sort orders
  // equal scores.
  struct Ranked {
    double score;  // tangle or spread: lower looks closer to finished
    int at;        // index in steps
    u32 low, mid;  // the smallest and the middle amount
  };
  auto before = [](const Ranked& i, const Ranked& j) { return i.score < j.score || (i.score == j.score && i.at < j.at); };
  std::vector<Ranked> next;
  std::vector<Relations> after;  // the relations of next's states, by their place among this move's steps
  // The names of the states kept at this move, for the distinct ones: open
  // addressing in a table of 2^bits places, at least twice the width, 0 for
  // a free place (a kept state has no pile empty).
  int bits = 4;
  while ((std::size_t{1} << bits) < 2 * width) ++bits;
  std::vector<u64> seen(std::size_t{1} << bits);
  std::vector<std::size_t> made{0};  // the first step of each move (see try_kept)
  for (std::size_t depth = 1; depth < std::min(shortest.size(), beam_depth) && !layer.empty(); ++depth) {
    made.push_back(steps.size());
    next.clear();
    after.clear();
    int first = static_cast<int>(steps.size());  // this move's first step
    for (const Kept& kept : layer) {
      // A state kept has no two piles equal, as in down.
      for (Move m : all_moves) {
        if (!legal(kept.a, m)) continue;
        if (spend()) return;
        Piles a = apply(kept.a, m);
        steps.push_back({a, kept.at, m});
        int here = static_cast<int>(steps.size()) - 1;
        Move last;
        if (has_empty(a) || finishing(a, last)) {
          std::vector<Move> found = moves_to(steps, here);
          if (!has_empty(a)) found.push_back(last);
          if (found.size() < shortest.size()) shortest = found;
          if (exact) try_kept(steps, made, shortest);
          return;
        }
        after.push_back(relations_after(kept.r, m));
        Ranked ranked{by_longer ? spread(after.back()) : tangle(after.back()), here, 0, 0};
        order(a, ranked.low, ranked.mid);
        next.push_back(ranked);
      }
    }
    // The first width distinct states: those of the best twice the width
    // nearly always, so only they are sorted first, and the rest after them
    // only where needed.
    std::size_t sorted = std::min(next.size(), 2 * width);
    std::nth_element(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(sorted), next.end(), before);
    std::sort(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(sorted), before);
    layer.clear();
    std::fill(seen.begin(), seen.end(), 0);
    for (std::size_t i = 0; i < next.size() && layer.size() < width; ++i) {
      if (i == sorted) std::sort(next.begin() + static_cast<std::ptrdiff_t>(sorted), next.end(), before);
      const Ranked& ranked = next[i];
      u64 name = u64{ranked.low} << 32 | ranked.mid;
      std::size_t place = static_cast<std::size_t>((name * 0x9e3779b97f4a7c15u) >> (64 - bits));
      while (seen[place] != 0 && seen[place] != name) place = (place + 1) & (seen.size() - 1);
      if (seen[place] == name) continue;
      seen[place] = name;
      layer.push_back({steps[static_cast<std::size_t>(ranked.at)].a, ranked.at, after[static_cast<std::size_t>(ranked.at - first)]});
    }
    std::vector<Move> tried = moves_to(steps, layer[0].at), rest = construct(layer[0].a);
    if (tried.size() + rest.size() < shortest.size()) {
      tried.insert(tried.end(), rest.begin(), rest.end());
      shortest = tried;
    }
  }
  if (exact && !out_of_budget) try_kept(steps, made, shortest);
}

}  // namespace pilesearch::solving
