// What the parts of one solve share (see search.h for the map): the tuning,
// the budget and the answer held so far.  One solve at a time.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "search.h"

namespace pilesearch::solving {

using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i64 = std::int64_t;
__extension__ typedef __int128 i128;  // products of two 62-bit coefficients
using Clock = std::chrono::steady_clock;

constexpr std::size_t table_bits = 20;       // the table holds 2^20 states, 16 MB
constexpr int table_from = 3;                // left below this: cheaper to search than to look up
constexpr int beam_from = 10;                // the search depth from which beam searches are worth their time
constexpr double beam_share = 0.4;           // beam time at most this much of the deepening's own time
constexpr double beam_cost = 2.5;            // a state of a beam search takes about this many times one of down
constexpr std::size_t first_width = 1024;    // states kept per move by the first beam search, each next one 4 times more
constexpr u64 first_beam_after = 1 << 17;    // nodes of the deepening before the first beam search, some 25 ms
constexpr std::size_t last_width = 1 << 12;  // and at most this many
constexpr std::size_t beam_depth = 64;       // moves a beam search follows at most
constexpr std::size_t exact_left = 28;       // the widest beam search tries exactly the states kept this many moves before its answer's last
constexpr double followed_most = 96;         // pairs (x, y) of relations followed one by one at most
constexpr double followed_most_tiny = 64;    // the same where a relation that counts is tiny (see search.cpp)

inline std::vector<Move> path;        // moves from the start to the current state
inline Answer best;                   // the shortest answer known and the bound shown so far
inline Clock::time_point started;     // when the solve began
inline Clock::time_point deadline;    // the search gives up from here on
inline u64 nodes;                     // states visited: expanded by down, scored by beam
inline u64 node_limit;                // nodes may not pass this
inline bool out_of_budget;            // the time or the nodes ran out; the search is unwinding
inline Watch watcher;                 // told of the progress at every clock read, or null
inline double followed = followed_most;  // pairs (x, y) few_relations allows in this solve
inline std::size_t wanted;            // the running first_within ends once the answer held is shorter than this

// One more state visited; true when the budget has run out, and from then
// on.  The clock is read every 1024 states, so that where only nodes are
// limited nothing depends on it but the progress shown.
inline bool spend() {
  if (out_of_budget) return true;
  if (nodes == node_limit) return out_of_budget = true;
  if ((++nodes & 1023) == 0) {
    Clock::time_point now = Clock::now();
    if (now >= deadline) return out_of_budget = true;
    if (watcher) watcher({std::chrono::duration<double>(now - started).count(), nodes, best.moves.size(), best.bound});
  }
  return false;
}

// Whether the running first_within is unwinding: the budget ran out, or a
// beam search within it brought the answer held below `wanted` moves, which
// is all that search could give.  Nothing is learnt on the way out.
inline bool unwinding() { return out_of_budget || best.moves.size() < wanted; }

// The budget from now (search.cpp): no state visited yet, none run out.
void start_budget(Budget budget, Watch watch);

// Whether the budget has run out, without visiting a state.
inline bool spent() { return out_of_budget || nodes == node_limit || Clock::now() >= deadline; }

// The smallest and the middle amount, which name a state of a known total up
// to the order of its piles.
inline void order(const Piles& a, u32& low, u32& mid) {
  low = std::min({a[0], a[1], a[2]});
  u32 high = std::max({a[0], a[1], a[2]});
  mid = a[0] ^ a[1] ^ a[2] ^ low ^ high;
}

inline bool has_empty(const Piles& a) { return a[0] == 0 || a[1] == 0 || a[2] == 0; }

inline i128 dot(const Relation& u, const Relation& v) {
  return i128{u[0]} * v[0] + i128{u[1]} * v[1] + i128{u[2]} * v[2];
}

// The same in doubles, within a few units in the last place of the exact
// one, for the estimates: converting the 128-bit one takes a call.
inline double rough_dot(const Relation& u, const Relation& v) {
  return static_cast<double>(u[0]) * static_cast<double>(v[0]) + static_cast<double>(u[1]) * static_cast<double>(v[1]) +
         static_cast<double>(u[2]) * static_cast<double>(v[2]);
}

// How far a relation w followed along moves is from a unit vector: its
// 1-norm plus its least entry in absolute value, 1 for a unit vector.  A
// move from p to q takes w to w' with (w_p + w_q) / 2 at q and the third
// entry w_o kept, and |w_p + w_q| >= |w_q| - |w_p|, so
// |w'|_1 >= (|w_p| + |w_q|) / 2 + |w_o| >= (|w|_1 + |w_o|) / 2, at least half
// of this: a relation that becomes a unit vector within n moves has this at
// most 2^n.  Sharper than the 1-norm alone by up to a third, where no entry
// is 0; reachable relations come that close (checked up to 10 moves).
inline i64 reach(i64 w0, i64 w1, i64 w2) {
  i64 x = w0 < 0 ? -w0 : w0, y = w1 < 0 ? -w1 : w1, z = w2 < 0 ? -w2 : w2;
  return x + y + z + std::min({x, y, z});
}

// |t*|, t* the part of t orthogonal to s, rounded down: every relation
// x s + y t has |w|_1 >= |w|_2 >= |y| |t*|.
inline double across(const Relations& r) {
  double ss = rough_dot(r.s, r.s), st = rough_dot(r.s, r.t), tt = rough_dot(r.t, r.t);
  return std::sqrt(std::max(0.0, tt - st * st / ss)) * (1 - 1e-9);
}

// The relations x s + y t of 1-norm at most a limit, row by row.  The
// 1-norm of w is the largest |z . w| over the sign vectors z, so in row y
// they are the x with |x z.s + y z.t| <= limit for the four z up to sign:
// an interval.
struct SignSums {
  double s[4], t[4];  // z . s and z . t for z = (1, 1, 1), (1, 1, -1), (1, -1, 1), (-1, 1, 1)
};
SignSums sign_sums(const Relations& r);  // relations.cpp
// Row y's interval [low, high] within the one given, narrowed; false where
// none of the row is within the limit.  In doubles, its ends are off by far
// less than 1 (where the entries stay below 2^45), so the integers from
// floor(low) to ceil(high) hold all the row's x within it: callers test
// each exactly.  (A row of one x may come out with low a little above high.)
inline bool narrow_row(const SignSums& z, double y, double limit, double& low, double& high) {
  for (int i = 0; i < 4; ++i) {
    double c = y * z.t[i];  // exact: below 2^53
    if (z.s[i] == 0) {
      if (std::abs(c) > limit) return false;
      continue;
    }
    double centre = -c / z.s[i], half = limit / std::abs(z.s[i]);
    low = std::max(low, centre - half);
    high = std::min(high, centre + half);
  }
  return true;
}

// Which relations count (odd_common_factor in search.h), quickly
// (relations.cpp).  The differences of the entries of w = x s + y t are
// D w = x D s + y D t, and the determinant of D s and D t is
// (s x t) . (1, 1, 1): the total over the gcd of the amounts, up to its
// sign, as s x t is the state over that gcd.  So an odd prime that divides
// both differences of w divides both x and y, or that determinant, whose
// odd part stays the same along moves (a move changes the gcd by a factor
// of 2 at most).  Its odd primes:
struct OddPrimes {
  u64 of;          // the odd number they are the primes of; 0 for none yet
  int count;       // primes, at most 9 below 2^32
  u64 p[9];        // the primes, in order
  u64 inverse[9];  // of each, its inverse modulo 2^64
  u64 most[9];     // of each, UINT64_MAX / p: n is a multiple of p exactly where n * inverse <= most (wrapping)
};
// Those of the determinant of the relations r (no pile empty); the last
// asked for are kept, since they are the same all along a solve.
const OddPrimes& primes_of(const Relations& r);
// Whether primes.p[i] divides both d and e.
inline bool divides_both(const OddPrimes& primes, int i, u64 d, u64 e) {
  return d * primes.inverse[i] <= primes.most[i] && e * primes.inverse[i] <= primes.most[i];
}
// Whether none of the primes divides both differences of w's entries: with
// the primes of its state, whether w counts, where w is no odd multiple of
// another relation.
inline bool counts(const OddPrimes& primes, i64 w0, i64 w1, i64 w2) {
  u64 d = static_cast<u64>(w0 > w1 ? w0 - w1 : w1 - w0), e = static_cast<u64>(w1 > w2 ? w1 - w2 : w2 - w1);
  for (int i = 0; i < primes.count; ++i)
    if (divides_both(primes, i, d, e)) return false;
  return true;
}

// The deepening (deepening.cpp).  A new solve: nothing in the table holds
// any more.
void forget_table();
// Whether some answer from a (no pile empty) has at most n moves; if so, the
// first in the order of the moves becomes best's.  False also where it
// unwinds (wanted = stop).
bool first_within(const Piles& a, int n, std::size_t stop);
// Whether some answer from a (no pile empty, relations r) has at most n >= 1
// moves; if so, the first in the order of the moves becomes tail.  For the
// beam searches: it leaves the running first_within's moves, and its own
// unwinding, as they were.  False also where the budget runs out.
bool finishes_within(const Piles& a, const Relations& r, int n, std::vector<Move>& tail);

// The relations of a state followed one by one (deepening.cpp).  The
// ranges of the coefficients of the reduced basis that hold every relation
// of 1-norm at most 2^left:
struct Ranges {
  double mu;      // s . t / |s|^2
  double along;   // |x + mu y| at most this
  double across;  // y at most this
};
Ranges ranges(const Relations& r, int left);
// Whether they are few enough to be followed.
bool few_relations(const Ranges& k);
// Where they are (k = ranges(r, left), few_relations(k)), whether some answer
// from a (no pile empty, relations r) has at most left moves; a visit counts
// against the budget, and where that runs out the answer is yes.
bool might_finish(const Piles& a, const Relations& r, const Ranges& k, int left);

// The beam searches' schedule (search.cpp): the next runs when nodes reach
// beam_due, between depths or at a state that down visits.
inline u64 beam_due = UINT64_MAX;  // nodes from which the next beam search is due; UINT64_MAX for none
// Runs the beam search that is due and schedules the next.
void run_beam();

// The beam search (beam.cpp): keeps, move after move, the width states that
// look closest to finished (by the least norm of a relation that counts, or
// by_longer by the norm of the longer relation of the reduced basis) and stops
// at the first finished one or where the budget runs out; shortest becomes its
// answer when that is shorter.  Where exact, the states it kept some moves
// before its answer's last are then searched exactly for a shorter one, as
// the widest beam search does (see beam.cpp).
void beam(const Piles& start, std::size_t width, bool by_longer, bool exact, std::vector<Move>& shortest);

}  // namespace pilesearch::solving
