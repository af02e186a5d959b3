// Plain exhaustive searches with no table and no bounds: the reference that
// the tests and the benchmark hold the program's search against; pilegen
// takes the hardest problems of small totals from most_moves.
#pragma once

#include <cstdint>
#include <vector>

#include "search.h"

namespace pilesearch {

// Shortest answer length of every ordered problem of one total, found
// backwards from the finished states.
class Distances {
 public:
  explicit Distances(int total);
  int operator()(int a, int b) const { return d_[index(a, b)]; }  // of (a, b, total - a - b)

 private:
  int index(int a, int b) const { return a * (total_ + 1) + b; }
  int total_;                   // a + b + c of every problem here
  std::vector<signed char> d_;  // d_[a * (total + 1) + b]: shortest count of (a, b, total - a - b)
};

// The most moves any problem of this total needs, the shortest count of the
// hardest: the same backward search over sorted states only, the piles'
// order changing nothing, in (total / 3 + 1) (total / 2 + 1) bits and 4
// bytes for each state of the two distances it holds at a time (20 MB at
// total 10000, of which 18 MB for 4.5 million states).  Totals up to 65535.  hardest, when given, gets one problem that needs them
// (sorted; all zero when no problem of the total has three piles).
int most_moves(int total, Piles* hardest = nullptr);
// The same, with every sorted problem that needs them, the one above first
// (none when no problem of the total has three piles).
int most_moves(int total, std::vector<Piles>& hardest);

// A sorted problem of a total with no pile empty, by its rank: the order
// of most moves first, those of one count in the order the search of
// most_moves finds them (rank 0 is its first hardest).
struct Ranked {
  Piles piles;          // sorted; all zero when the total has no problem
  int moves;            // its shortest count
  std::uint64_t count;  // problems of the total: the ranks run around at this
};
// The problem of rank `rank % count`.  In the memory of most_moves; one
// not among the hardest takes its search twice.
Ranked ranked_problem(int total, std::uint64_t rank);

// No answer of at most `left` moves from a, no pile of which is empty: every
// legal move is tried, nothing skipped.
bool none_within(const Piles& a, int left);

}  // namespace pilesearch
