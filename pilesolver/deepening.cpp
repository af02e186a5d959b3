// The deepening search (see search.h): every sequence of moves up to a
// length, pruned by the relation bound and by a table of states already
// shown to need more moves.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <numeric>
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

// Where a state's slot is, by a hash of its two smaller amounts.
Slot* place(u32 low, u32 mid) {
  u64 h = (u64{low} * 0x9e3779b97f4a7c15u) ^ (u64{mid} * 0xc2b2ae3d27d4eb4fu);
  return &table[(h ^ (h >> 29)) >> (64 - table_bits)];
}

Slot& slot(const Piles& a) {
  u32 low, mid;
  order(a, low, mid);
  Slot& s = *place(low, mid);
  if (s.stamp != stamp || s.low != low || s.mid != mid) s = {low, mid, stamp, 0};
  return s;
}

// Asks the memory for the slots of the states after the legal moves, all
// at once, before the first of them is looked up: a slot is nearly always
// far from the last one used, and the waits then overlap.  Changes nothing
// but the time.
void fetch_slots(const Piles& a) {
#pragma GCC unroll 6
  for (Move move : all_moves) {
    if (!legal(a, move)) continue;
    u32 low, mid;
    order(apply(a, move), low, mid);
    __builtin_prefetch(place(low, mid));
  }
}

// Whether some answer from a (no pile empty) has at most left moves along
// which the relation w of a becomes a unit vector.  Followed along a move
// from p to q, w becomes the relation of the next state with (w_p + w_q) / 2
// at q, which must be whole (see search.h), and at most halves its reach;
// the finished state's empty pile i has the relation e_i, of norm 1, and a
// relation of norm 1 of a state is a unit vector, so that state's pile is
// empty.  A state visited here counts as one of the budget, and where the
// budget runs out the answer is yes, which prunes nothing.
bool becomes_unit(const Piles& a, i64 w0, i64 w1, i64 w2, int left) {
  i64 norm = std::abs(w0) + std::abs(w1) + std::abs(w2);
  if (norm == 1) return true;
  if (left == 0 || reach(w0, w1, w2) > (i64{1} << left) || has_empty(a)) return false;
  if (spend()) return true;
  i64 w[3] = {w0, w1, w2}, within = i64{1} << (left - 1);
  // Unrolled, the moves are constants: a third of the instructions.
#pragma GCC unroll 6
  for (Move m : all_moves) {
    int p = m.source - 1, q = m.target - 1;
    if (((w[p] ^ w[q]) & 1) != 0 || !legal(a, m)) continue;
    i64 v[3] = {w[0], w[1], w[2]};
    v[q] = (w[p] + w[q]) / 2;
    // The tests the call would start with, before it: most fail here.
    if (std::abs(v[0]) + std::abs(v[1]) + std::abs(v[2]) == 1) return true;
    if (left == 1 || reach(v[0], v[1], v[2]) > within) continue;
    if (becomes_unit(apply(a, m), v[0], v[1], v[2], left - 1)) return true;
  }
  return false;
}

}  // namespace

Ranges ranges(const Relations& r, int left) {
  // The reduced basis is at least 60 degrees from parallel: cell2 > 0.
  double ss = rough_dot(r.s, r.s), tt = rough_dot(r.t, r.t), st = rough_dot(r.s, r.t);
  double cell2 = ss * tt - st * st;  // the square of the cell's area
  double reach = static_cast<double>(i64{1} << left);
  return {st / ss, reach / std::sqrt(ss), reach * std::sqrt(ss / cell2)};
}

// Whether those relations are few enough to be tried one by one: at most
// `followed` pairs (x, y), 96 or fewer.  Then x and y stay below 100 and
// 2^left below 47 times the length of s, at most 2^23: every sum in
// might_finish fits in 64 bits.
bool few_relations(const Ranges& k) { return (2 * k.along + 3) * (k.across + 2) <= followed; }

namespace {

// Whether w = x s + y t counts, with the primes of its state and odd_y the
// odd part of y: no odd prime divides both x and y, and none of the primes
// divides both differences of its entries (see OddPrimes).
bool counts(const OddPrimes& primes, i64 x, i64 odd_y, const i64 w[3]) {
  if (odd_y == 0 ? (x & (x - 1)) != 0 : odd_y > 1 && std::gcd(x, odd_y) != 1) return false;
  return counts(primes, w[0], w[1], w[2]);
}

}  // namespace

// Whether a (no pile empty, relations r, few_relations) might finish within
// left moves.  An answer of n <= left moves turns the relation of a that it
// pulls back from e_i (the moves' transposes applied to e_i, last move
// first) into e_i, and that relation has a reach of at most 2^n and counts
// (see odd_common_factor in search.h, and reach): so where no such relation
// becomes a unit vector within left moves (becomes_unit), no answer has at
// most left moves.  This follows each relation on its own, whose norm must
// nearly halve at every move, where the bound takes the least of all the
// relations of each state; a state near the bound has few, and few of them
// get far.  They are the x s + y t with |w|_2 <= |w|_1 <= 2^left:
// |w|_2 >= |y| |t*| and >= |x + mu y| |s|, t* the part of t orthogonal to s,
// mu = s . t / |s|^2, so y and x lie in the ranges below, widened by one
// against rounding; w and -w alike, so y >= 0, and x >= 1 where y = 0.  The
// product is exact: a yes means an answer, legal, within left moves.
bool might_finish(const Piles& a, const Relations& r, const Ranges& k, int left) {
  const OddPrimes& primes = primes_of(r);
  i64 limit = i64{1} << left;
  // Within those ranges, each row's x of 1-norm at most 2^left (a
  // twentieth of them).
  SignSums z = sign_sums(r);
  for (i64 y = 0; y <= static_cast<i64>(k.across) + 1; ++y) {
    i64 from = static_cast<i64>(std::floor(-k.mu * static_cast<double>(y) - k.along)) - 1;
    i64 to = static_cast<i64>(std::ceil(-k.mu * static_cast<double>(y) + k.along)) + 1;
    if (y == 0) from = 1;
    double low = static_cast<double>(from), high = static_cast<double>(to);
    if (!narrow_row(z, static_cast<double>(y), static_cast<double>(limit), low, high)) continue;
    from = std::max(from, static_cast<i64>(std::floor(low)));
    to = std::min(to, static_cast<i64>(std::ceil(high)));
    i64 odd_y = y == 0 ? 0 : y >> __builtin_ctzll(static_cast<u64>(y));
    i64 w[3];  // x s + y t, one s more at each x
    for (int i = 0; i < 3; ++i) w[i] = from * r.s[i] + y * r.t[i];
    for (i64 x = from; x <= to; ++x, w[0] += r.s[0], w[1] += r.s[1], w[2] += r.s[2]) {
      i64 x0 = std::abs(w[0]), x1 = std::abs(w[1]), x2 = std::abs(w[2]);
      if (x0 + x1 + x2 > limit || x0 + x1 + x2 + std::min({x0, x1, x2}) > limit) continue;  // reach, cheaper first
      if (!counts(primes, x, odd_y, w)) continue;
      if (becomes_unit(a, w[0], w[1], w[2], left)) return true;
    }
  }
  return false;
}

namespace {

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
  if (nodes >= beam_due) {
    run_beam();
    if (unwinding()) return false;
  }
  // Where the relations are few, each is followed (might_finish, below),
  // which prunes all that the bound would; near the leaves trying the moves
  // is cheaper.  Elsewhere the bound, consistent: a move lowers it by at most
  // one, so a state it prunes has no answer within left and no state it
  // keeps is cut by it later.
  Ranges k{};
  bool each = left >= 4 && few_relations(k = ranges(r, left));
  if (!each && !within_bound(r, left)) return false;
  Slot* known = left >= table_from ? &slot(a) : nullptr;
  if (known && known->left >= left) return false;
  if (each && !might_finish(a, r, k, left)) {
    if (known) slot(a).left = left;
    return false;
  }
  // No two piles are equal here: of each pair's two moves exactly one is
  // legal.  Unrolled, the moves are constants; a loop over the table is
  // slower by a fifth.
  if (left > table_from) fetch_slots(a);
  Relations below{};  // of the state after the move, where it is searched deeper
#pragma GCC unroll 6
  for (Move move : all_moves) {
    if (!legal(a, move)) continue;
    path.push_back(move);
    if (left > 2) below = relations_after(r, move);
    if (down(apply(a, move), below, left - 1)) return true;
    path.pop_back();
    if (unwinding()) return false;
  }
  // Looked up again: the slot may have been taken by a state below.
  if (known) slot(a).left = left;
  return false;
}

}  // namespace

void forget_table() { ++stamp; }

// Whether some answer from a (no pile empty) has at most n moves; if so, the
// first in the order of the moves becomes best's; it unwinds, false, where
// the budget runs out or a beam search brings the answer held below stop
// moves.  Pruning only cuts states with no answer within the moves left, so
// which answer is first does not depend on what the table holds.
bool first_within(const Piles& a, int n, std::size_t stop) {
  if (n >= table_from) need_table();
  path.clear();
  wanted = stop;
  if (!down(a, relations(a), n)) return false;
  best.moves = path;
  return true;
}

bool finishes_within(const Piles& a, const Relations& r, int n, std::vector<Move>& tail) {
  if (n >= table_from) need_table();
  // The table's states need more moves whoever wrote them, so this search
  // and the running one share it.  No beam search runs within this one.
  std::vector<Move> running;
  std::swap(running, path);
  u64 due = beam_due;
  std::size_t running_wanted = wanted;
  beam_due = UINT64_MAX;
  wanted = 0;
  bool found = down(a, r, n);
  if (found) tail = path;
  std::swap(running, path);
  beam_due = due;
  wanted = running_wanted;
  return found;
}

}  // namespace pilesearch::solving
