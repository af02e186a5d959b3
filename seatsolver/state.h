// The whole state of the seating search, in one place: the tuning
// constants, the tables fixed for an instance, the ordered search's
// settings, and what each thread of a search owns (its worker: node, search
// control, scratch space, failed-state table).  The first thread's worker
// is static; every other thread of a split allocates one of its own
// (split.cpp), so that none of it lives on a thread's stack or in its
// thread-local storage, whose room follows the stack limit.  prepare()
// (search.cpp) starts a search afresh.  What the threads of a split share
// is split.cpp's.
#pragma once

#include <atomic>
#include <cassert>
#include <cstdint>

#include "cellset.h"
#include "failtable.h"
#include "seating.h"

// In the namespace of each version of the search (isa.h).

// ---- Tuning constants -------------------------------------------------------
namespace tuning {
// Placements made with forward checking alone before the search starts again
// with the completion test: all an easy seating needs, and little time lost
// on a hard one.
constexpr long quick_placements = 2000;
// Nodes of completable() after which a sparse search counts as hard and
// turns on the neighbour check and its branching order: below that the check
// costs more than it saves.
constexpr long hard_after = 500;
// With at least 1/dense_share of all pairs hostile the search counts as hard
// from the start: there the neighbour check always pays.
constexpr long dense_share = 4;
// Options beyond this many count as plenty: in a search not yet hard, among
// persons who all have plenty the lowest-numbered is seated first, as the
// ordered search would, so that its completion is the ordered one.
constexpr int plenty = 3;
// Rounds of the neighbour check per node: one, since a node's doms start
// from its parent's, so that the rounds of the nodes above add up; a second
// one per node costs more than it saves.
constexpr int rounds = 1;
// Nodes of the first test of the ordered search, whether the empty grid
// has a seating at all: past this the cells of person 1 are tested one by
// one instead.  A long first test is mostly a refutation of the cells that
// the ordered search would never reach, or a search for a seating that the
// test of its first cell finds in fewer nodes.
constexpr long whole_grid_nodes = 20000;
// Nodes of the plain turn of completion_exists(): the plain order finds
// most completions it finds at all within this, and a no wastes no more.
constexpr long plain_turn_nodes = 300;
// A test split among threads: the node is unfolded while there are fewer
// than split_tasks tasks per thread, to split_depth levels at most, and a
// split holds split_room tasks at most: enough to keep every thread busy
// while the tasks differ in size.
constexpr int split_tasks = 8;
constexpr int split_depth = 3;
constexpr int split_room = 4096;
// Fewest unseated persons for which a failed state is stored and looked up:
// smaller subtrees are searched faster than looked up.
constexpr int memo_persons = 4;
// Failed-state table: slots, key store in 64-bit words (8 MB and 32 MB),
// slots looked at per key, and stored keys of the same frame compared per
// lookup; more probes find little more and cost on every lookup.
constexpr int fail_slots = 1 << 19;
constexpr int fail_words = 1 << 22;
constexpr int fail_probes = 8;
constexpr int fail_walk = 16;
}  // namespace tuning

// ---- Tables fixed for an instance ---------------------------------------------
constexpr int maxg = 32;  // groups of mutual enemies kept: more add little to the bound

struct Fixed {
  int cols;         // N: cell c is at row c / cols, column c % cols
  int last;         // M*N as the reader's 16-bit product: the ordered search is done once it passes this person
  int persons;      // persons with a cell to sit on: M*N, or 0 when the grid has no cells
  Set nb[maxc];     // nb[c]: edge neighbours of cell c
  Set black;        // cells with i + j even; the grid graph is bipartite between them and the rest
  Set has_left;     // cells with a neighbour in the previous column
  Set has_right;    // cells with a neighbour in the next column
  Set foe[maxc + 1];  // foe[p]: p's enemies, both ways round
  Set group[maxg];  // groups of three or more persons, all enemies of one another
  int groups;       // entries of group in use
  std::int64_t hard;  // nodes after which the search counts as hard: 0 when enemies are dense
};

// ---- The current node -------------------------------------------------------
// Undo log of forb: when p is seated, each unseated enemy's old value.
struct Saved {
  int q;     // the enemy whose forb changed
  Set forb;  // its value before
};
constexpr int log_size = maxc * solver_limits.enemies + 1;  // an enemy pair is listed in the higher one's row

struct Node {
  Set open;            // unseated persons
  Set freec;           // empty cells
  int at[maxc];        // at[c]: the person seated on cell c, 0 for none
  Set forb[maxc + 1];  // forb[q]: cells beside a seated enemy of q
  int top;             // entries of the undo log (scratch.saved) in use
  int base[maxc + 1];  // base[p]: top before p was seated
  Set dom[maxc + 1];   // dom[q]: cells q can still take, as far as viable() found at this node
  Set takers[maxc];    // takers[c]: unseated persons whose dom held c when the last neighbour-check round began
#ifndef NDEBUG
  std::int64_t takers_at;  // nodes when takers was filled; it is fresh for the node after that one
#endif
  int mp[maxc + 1];    // matching of unseated persons to empty cells: mp[q] is q's cell, -1 for none
  int mc[maxc];        // mc[c]: person of cell c in that matching; see holds() for when a pair counts
  int wit[maxc + 1];   // completion found by the last yes of completable(): wit[q] is q's cell, -1 for none
  int last[maxc + 1];  // the same completion, kept when wit is forgotten: last[q] is q's cell, -1 for none
  int last_at[maxc];   // last_at[c]: person of cell c in it, 0 for none
  std::int64_t nodes;  // nodes of completable() in this search (64 bits everywhere: long is 32 on Windows)
};

// ---- Search control ---------------------------------------------------------------
// A person seated on a cell.
struct Placement {
  int person;
  int cell;
};

// The placements that lead from a split node to a node below it.
struct Path {
  int length;                           // entries of step in use
  Placement step[tuning::split_depth];  // in the order they are made
};

// A split node being unfolded (split.cpp): completable() lists the nodes
// `depth` placements below it as tasks instead of searching them.
struct Unfold {
  int depth;  // placements below the split node at which nodes are listed
  Path path;  // from the split node to the current node
};

// How far a completion search may go and what it tries first: set for each
// turn of completion_exists(), and by a worker for each task of a split.
struct Control {
  std::int64_t limit;             // completable() gives up once node.nodes reaches this
  const std::atomic<bool>* stop;  // or once this is true, in a search split among threads; null for none
  bool gave_up;                   // it did, in the turn under way (or a split's list ran full): its no proves nothing
  bool guided;                    // completable() tries first what the last completion did
  Unfold* unfold;                 // null, or the split being unfolded
};

// The ordered search's own settings, on the first thread only.
struct Drive {
  int threads;   // threads a long completion test is split among, 1 for none
  bool probing;  // the ordered search is still on forward checking alone
  long quick;    // placements it may still make that way
  std::int64_t budget;  // node.nodes at which the completion search stops for good: INT64_MAX for never
  bool ran_out;  // it did: the ordered search's no proves nothing
};

// ---- Scratch space, by the function that uses it -------------------------------
// Written before it is read within one call, so never reset.
struct Scratch {
  Saved saved[log_size];     // seat(): the undo log's entries, those below node.top live
  Set augment_seen;          // augment(): cells visited by the current augmenting path search
  int apart_mate[maxc];      // apart(): apart_mate[w] is the black cell matched to non-black cell w
  Set apart_taken;           // apart(): non-black cells matched
  Set apart_visited;         // apart(): non-black cells visited by the current augmenting path search
  u64 key[4 + 3 * maxc];     // make_key(): empty cells, unseated persons, then (q, dom[q]) where it is not every empty cell
  int keylen;                // make_key(): words of key in use
  Set parent_dom[maxc + 1][maxc + 1];  // completable(): parent_dom[k], node.dom of its node with k persons unseated
  Placement child[maxc + 1][maxc + 1];  // completable(): child[k], the children of its node with k persons unseated
  Set within[maxc + 1];      // replay() in split.cpp: the doms of the node above
};

// Failed states of a search, each one's key as make_key() builds it.
using FailedTable = FailTable<tuning::fail_slots, tuning::fail_words, tuning::fail_probes, tuning::fail_walk>;

// What one thread of a search owns.
struct Worker {
  Node node;            // the node it searches
  Control control;      // how far its completion search may go
  Scratch scratch;      // scratch space of single functions
  FailedTable* table;   // its failed states (see failures()); null before the first or without the memory
  bool table_tried;     // whether the table was asked for: a refusal is not asked again
};

extern Fixed fixed;  // shared by every thread of a search, written only by prepare()
extern Drive drive;  // the ordered search's settings
extern Worker lead;  // the first thread's worker
// constinit (C++20) lets every use reach the pointer directly, with no
// check that it was set up; the contest submission may be built as C++17,
// where the same constant initialisation goes unsaid.
#if __cplusplus >= 202002L
#define SEATSEARCH_CONSTINIT constinit
#else
#define SEATSEARCH_CONSTINIT
#endif
extern thread_local SEATSEARCH_CONSTINIT Worker* self;  // this thread's worker: &lead, or a split's worker's own

// This thread's failed-state table, allocated (40 MB, zeroed by the system
// only where it is used) the first time a search stores a failure; null
// when that memory is not there, and the search then runs without one.
FailedTable* failures();

// ---- Moves on the current node -----------------------------------------------

inline Set allowed(int q) {
  const Node& node = self->node;
  return node.freec & ~node.forb[q];
}

// The undo-log position is kept in a local: the compiler cannot tell that
// the stores into node.forb leave node.top alone.
inline void seat(int p, int c) {
  Node& node = self->node;
  Saved* saved = self->scratch.saved;
  node.at[c] = p;
  node.freec = node.freec & ~bit(c);
  node.open = node.open & ~bit(p);
  int top = node.top;
  node.base[p] = top;
  for (int q : members(fixed.foe[p] & node.open)) {
    assert(top < log_size);
    saved[top++] = {q, node.forb[q]};
    node.forb[q] = node.forb[q] | fixed.nb[c];
  }
  node.top = top;
}

inline void unseat(int p, int c) {
  Node& node = self->node;
  const Saved* saved = self->scratch.saved;
  int top = node.top, base = node.base[p];
  assert(base >= 0 && base <= top);
  while (top > base) {
    --top;
    node.forb[saved[top].q] = saved[top].forb;
  }
  node.top = top;
  node.freec = node.freec | bit(c);
  node.open = node.open | bit(p);
  node.at[c] = 0;
}
