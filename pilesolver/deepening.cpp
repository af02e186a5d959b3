// The deepening search (see search.h): every sequence of moves up to a
// length, pruned by the relation bound and by a table of states already
// shown to need more moves.
#include <cstdlib>
#include <new>
#include <type_traits>
#include <vector>

#include "search.h"
#include "solve_state.h"

namespace pilesearch::solving {
namespace {

// A state shown to need more than `left` moves.  The total is fixed within one
// solve, so the two smaller amounts name the state up to the order of piles.
struct Slot {
  u32 low, mid;  // the smallest and the middle amount
  u32 stamp;     // the solve that wrote it; other stamps are empty slots
  int left;      // no answer from here has at most this many moves
};

Slot* table;  // states that need more moves, by hash of low and mid; null until first needed
u32 stamp;    // the current solve's mark in table; 0 in no solve, so zeroed slots are empty

static_assert(std::is_trivially_copyable_v<Slot>, "the table lives in zeroed memory from calloc, which is empty");

// Makes the table (16 MB, zeroed by the system only where it is used) for
// the first search deep enough to look states up, so that a small problem
// runs without it.  Without that memory it throws std::bad_alloc: a search
// without the table visits other states, and within a node budget it would
// end elsewhere and could answer otherwise.
void need_table() {
  if (table) return;
  table = static_cast<Slot*>(std::calloc(std::size_t{1} << table_bits, sizeof(Slot)));
  if (!table) throw std::bad_alloc();
}

Slot& slot(const Piles& a) {
  u32 low, mid;
  order(a, low, mid);
  u64 h = (u64{low} * 0x9e3779b97f4a7c15u) ^ (u64{mid} * 0xc2b2ae3d27d4eb4fu);
  Slot& s = table[(h ^ (h >> 29)) >> (64 - table_bits)];
  if (s.stamp != stamp || s.low != low || s.mid != mid) s = {low, mid, stamp, 0};
  return s;
}

// True when some answer from a (no pile empty) has at most left >= 1 moves;
// path then ends with one.  r: the relations of a, unless left is 1.
bool down(const Piles& a, const Relations& r, int left) {
  Move m;
  if (finishing(a, m)) {
    path.push_back(m);
    return true;
  }
  if (left == 1) return false;
  if (spend()) return false;
  // Consistent: a move lowers it by at most one, so a state it prunes has
  // no answer within left and no state it keeps is cut by it later.
  if (least_moves(r) > left) return false;
  Slot* known = left >= table_from ? &slot(a) : nullptr;
  if (known && known->left >= left) return false;
  // No two piles are equal here: of each pair's two moves exactly one is
  // legal.  Unrolled, the moves are constants; a loop over the table is
  // slower by a fifth.
  Relations below{};  // of the state after the move, where it is searched deeper
#pragma GCC unroll 6
  for (Move move : all_moves) {
    if (!legal(a, move)) continue;
    path.push_back(move);
    if (left > 2) below = relations_after(r, move);
    if (down(apply(a, move), below, left - 1)) return true;
    path.pop_back();
    if (out_of_budget) return false;
  }
  // Looked up again: the slot may have been taken by a state below.
  if (known) slot(a).left = left;
  return false;
}

}  // namespace

void forget_table() { ++stamp; }

// Whether some answer from a (no pile empty) has at most n moves; if so, the
// first in the order of the moves becomes best's.  Pruning only cuts states
// with no answer within the moves left, so which answer is first does not
// depend on what the table holds.
bool first_within(const Piles& a, int n) {
  if (n >= table_from) need_table();
  path.clear();
  if (!down(a, relations(a), n)) return false;
  best.moves = path;
  return true;
}

}  // namespace pilesearch::solving
