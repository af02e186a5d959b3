// Sets of cells (bit c: the cell at row-major place c) or of persons (bit p),
// in two 64-bit words: enough for the 121 cells and persons of the largest
// grid, and counted with one instruction per word.
#pragma once

#include <cassert>
#include <cstdint>

#include "bits.h"
#include "solver_limits.h"

// In the namespace of each version of the search (isa.h).

using u64 = std::uint64_t;

constexpr int maxc = cells(solver_limits);  // cells of the largest grid, and persons
static_assert(maxc + 1 <= 128, "a set holds persons 0..maxc in two words");

struct alignas(16) Set {
  u64 w[2];
};

inline Set operator&(Set a, Set b) { return {{a.w[0] & b.w[0], a.w[1] & b.w[1]}}; }
inline Set operator|(Set a, Set b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }
inline Set operator~(Set a) { return {{~a.w[0], ~a.w[1]}}; }
inline bool operator==(Set a, Set b) { return a.w[0] == b.w[0] && a.w[1] == b.w[1]; }
inline bool any(Set a) { return (a.w[0] | a.w[1]) != 0; }
inline int count(Set a) { return popcount(a.w[0]) + popcount(a.w[1]); }
inline Set bit(int k) {
  assert(k >= 0 && k < 128);
  return k < 64 ? Set{{u64{1} << k, 0}} : Set{{0, u64{1} << (k - 64)}};
}
inline bool has(Set a, int k) {
  assert(k >= 0 && k < 128);
  return (a.w[k >> 6] >> (k & 63)) & 1;
}
// The lowest member.
inline int first(Set a) {
  assert(any(a));
  return a.w[0] ? countr_zero(a.w[0]) : 64 + countr_zero(a.w[1]);
}
// a without its lowest member.
inline Set rest(Set a) {
  assert(any(a));
  return a.w[0] ? Set{{a.w[0] & (a.w[0] - 1), a.w[1]}} : Set{{0, a.w[1] & (a.w[1] - 1)}};
}

// The members of a set in increasing order, for a range-for loop.  The set
// is copied when the loop starts, so the loop body may change the original.
struct Members {
  Set left;  // members not yet visited

  struct End {};
  struct Iter {
    Set left;
    int operator*() const { return first(left); }
    Iter& operator++() {
      left = rest(left);
      return *this;
    }
    bool operator!=(End) const { return any(left); }
  };
  Iter begin() const { return {left}; }
  End end() const { return {}; }
};

inline Members members(Set a) { return {a}; }
