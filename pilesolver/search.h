// The three-pile search: the shortest sequence of legal moves whose last move
// empties its source, or the shortest one found within a time budget together
// with the length below which none exists.
//
// A move (p, q) with p != q is legal when pile p holds at least as much as pile
// q; it takes a[q] from p and doubles q.  It empties its source exactly when
// the two piles are equal, so a problem without an empty pile is finished one
// move after two of its piles are equal, and such a move may only be the last.
//
// Its parts, each in a file of its own:
//   solve_state.h   what the parts of one solve share: tuning, budget, answer so far
//   relations.cpp   the relation bound: relations(), relations_after(), least_moves()
//   beam.cpp        the beam searches, for short answers early in a long search
//   deepening.cpp   the deepening search, its table of states that need more moves, and
//                   the relations of a state followed one by one near the bound
//   search.cpp      the moves, the construction and the driver solve()
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pilesearch {

using Piles = std::array<std::uint32_t, 3>;  // amounts of piles 1, 2, 3 at index 0, 1, 2

struct Move {
  int source;  // pile 1..3
  int target;  // pile 1..3
};

// The six moves between distinct piles, by pair: 1 and 2, 1 and 3, 2 and 3,
// each first from the lower-numbered pile.  Every loop over the moves walks
// this table, so all of them try the moves in this order.
inline constexpr Move all_moves[6] = {{1, 2}, {2, 1}, {1, 3}, {3, 1}, {2, 3}, {3, 2}};

// Whether the move is legal on a: its source holds at least its target.
inline bool legal(const Piles& a, Move m) { return a[m.source - 1] >= a[m.target - 1]; }

struct Answer {
  std::vector<Move> moves;  // legal, only the last one empties its source
  int bound;                // no answer has fewer moves; bound == moves.size(): proven shortest
  std::uint64_t nodes = 0;  // states the search visited (see Budget)
};

// The amounts after the move; the move must be legal.
Piles apply(Piles a, Move m);

// Two piles that hold the same amount, the move that empties the first onto
// the second; false when all three differ.
bool finishing(const Piles& a, Move& m);

// The classical construction: sort a <= b <= c, write b = q*a + r and, for
// each binary digit of q from the lowest, move from b to a for a 1 and from c
// to a for a 0; the smallest pile becomes r < a; repeat until a pile is empty.
// It stops early, one move later, where two piles are equal.  The amounts must
// be non-negative with a total that fits in 32 bits.
std::vector<Move> construct(Piles a);

// An integer vector r, a relation of a state a when r . a = 0.
using Relation = std::array<std::int64_t, 3>;

// A basis of the relations of a state, which form a plane lattice, reduced:
// |s| <= |t| and |s . t| <= |s|^2 / 2, so s is a shortest relation.
struct Relations {
  Relation s, t;  // the shorter and the longer
};

// Of a, no pile empty.
Relations relations(const Piles& a);

// Of apply(a, m), from r, those of a: a relation r' of the state after the
// move gives the relation M^T r' of a, the same but 2 r'_q - r'_p at the
// target q.  The move must not empty its source.
Relations relations_after(const Relations& r, Move m);

// The least 1-norm of a relation, from the reduced basis.
std::uint64_t relation_norm(const Relations& r);

// The odd part of the greatest common divisor of w0 - w1 and w1 - w2, 0
// where both are 0.  Followed along a move from p to q, a relation w of a
// state becomes the relation of the next with (w_p + w_q) / 2 at q, which
// keeps three entries congruent modulo an odd m congruent (2 is invertible
// modulo m); the finished state's relation e_i (its empty pile i) has not,
// and it comes from a relation of the start at most 2^n times longer after
// n moves.  So only the relations with 1 here count: they alone can become
// a unit vector.  Evenly spaced amounts have the relation (1, -2, 1) and
// piles nearly in the ratio of small numbers such as (6, 1, -9), which do
// not count.
std::uint64_t odd_common_factor(std::int64_t w0, std::int64_t w1, std::int64_t w2);

// The least 1-norm of a relation that counts, from the reduced basis.
// Evenly spaced amounts: their bound rises from 2 to about log2 of the
// total, less 2; piles nearly in the ratio of small numbers: from the
// norm of their tiny relation to about that of the longer one.
std::uint64_t unit_norm(const Relations& r);

// The same where the least relation of all does not count, the work
// unit_norm does after its first look: from the weighted medians of the
// entries.
std::uint64_t open_norm(const Relations& r);

// No answer has fewer moves than this: log2 of unit_norm, rounded up, since
// the finished state has the relation e_i of norm 1.  A relation of the
// state after a move that counts gives one of the state before that counts
// and is at most twice as long, so the bound drops by at most one per move.
int least_moves(const Relations& r);

// Whether least_moves(r) <= left, most often without all of its work.
bool within_bound(const Relations& r, int left);

// The least sum |r1| + |r2| + |r3| over the integer vectors r != 0 with
// r1 a[0] + r2 a[1] + r3 a[2] = 0: 1 when a pile is empty, 2 when two are
// equal.  A move maps a state v to M v with M invertible, and a relation r'
// of M v gives the relation r = M^T r' of v, with r'_p, 2 r'_q - r'_p, r'_o
// for a move from p to q (o the third pile): |r|_1 <= 2 |r'|_1.  So this
// norm at most halves per move.  Amounts below 2^31.
std::uint64_t relation_norm(const Piles& a);

// As unit_norm, of a: 1 when a pile is empty.
std::uint64_t unit_norm(const Piles& a);

// least_moves of a: 0 when a pile is empty.
int least_moves(const Piles& a);

// How much a search may do; it stops when either runs out.  Counted in
// states visited, the work is the same on every machine and every run.
struct Budget {
  double seconds;       // time from the start; infinity for no limit
  std::uint64_t nodes;  // states visited, by the deepening and the beam searches; UINT64_MAX for no limit
};

// Where a search stands, for a display of its progress.
struct Progress {
  double seconds;       // since the search began
  std::uint64_t nodes;  // states visited so far
  std::size_t found;    // moves of the shortest answer known
  int bound;            // no answer has fewer moves
};

// Called now and then while a search runs (every 1024 states), from the
// search's own thread; null for none.
using Watch = void (*)(const Progress&);

// Iterative deepening from least_moves(a) up, pruning every state that
// least_moves shows cannot finish within the moves left (IDA*) and, where a
// state has few relations short enough to count, every state none of whose
// relations becomes a unit vector along legal moves within the moves left,
// with a table of states already shown to need more than a given number of
// moves.  The
// answer held meanwhile is the shortest found by the construction or, where
// the search goes deeper than a few moves and past 131072 nodes, by beam
// searches guided by the relation bound's norm of the states (and, where a
// relation that counts is tiny against the longer one of the reduced basis,
// by that longer one too), which take up to about 30 % of the work.  The
// widest then searches exactly from the states it kept some moves before
// the end of its answer, for a shorter one (beam.cpp): on the slow
// problems measured, up to four fifths of the work with those searches,
// while the deepening then needs fewer states by more than that.  The
// count is called proven (bound == moves.size()) only with an answer from a
// beam search or the first answer of that length in the order of all_moves
// at every state: when the construction's answer of length n is known and
// the depth n - 1 is next, depth n is searched first, and where the budget
// ends before that answer is found the bound returned is at most n - 1 even
// when more was shown.  Where a beam search finds an answer of as many
// moves as the bound, the search ends there.  The beam searches are
// scheduled by nodes, so a proven answer never depends on timing, and a run
// with a budget in nodes alone (seconds infinite) is the same on every
// machine.  Same preconditions as
// construct.  One solve at a time: the table, 16 MB, is made by the first
// solve that searches 3 moves deep or more, and the beam searches take up to
// about 26 MB more.  Memory that cannot be had throws std::bad_alloc.
Answer solve(Piles a, Budget budget, Watch watch = nullptr);

// Within seconds, with no limit on nodes.
Answer solve(Piles a, double seconds);

}  // namespace pilesearch
