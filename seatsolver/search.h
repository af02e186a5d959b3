// The seating search: persons in increasing order, each tried on the empty
// cells in row-major order, the first complete seating wins.  Branches are cut
// only when they provably hold no complete seating, so the seating reached is
// the one the plain search without any pruning reaches.
//
// Its parts, each in a file of its own (search.cpp gives the overview):
//   cellset.h     sets of cells or persons, with members() for range loops
//   state.h       the whole state: tuning, tables, settings, each thread's worker
//   symmetry.*    the symmetries of the grid, which spare cells a refuted one mirrors
//   failtable.h   the table of failed states, keys compared in full
//   bounds.*      matching, groups of mutual enemies, neighbour check, viable()
//   complete.*    the completion search and its choice of branch
//   split.*       a long completion test shared among threads
//   search.cpp    the ordered driver put()
#pragma once

#include <cstdint>
#include <vector>

#include "seating.h"

// Builds the search's tables from M, N and the completed e, with every cell
// empty.  Call before put(1), with t cleared.  A long completion test is
// split among `threads` threads (1 for none); the seating found is the same
// for any number.  Only tests that outlast a few hundred nodes are split,
// so easy instances never start a thread.
void prepare(int threads);

// Seats persons p..M*N on the empty cells.  True when a complete seating was
// reached: t then holds it.  False when none extends the current grid; t is
// then as it was.
bool put(i16 p);

// put(p) with a work budget: the completion search, which does nearly all
// of the work, makes at most `nodes` more nodes (on top of the first few
// thousand placements with forward checking alone).  1: a complete seating
// was reached, the one put() reaches, and t holds it; 0: none extends the
// grid; -1: the budget ran out first.  t is as it was unless 1.  The search
// is then not split among threads, so where it stops is the same for any
// number of them.
int put_within(i16 p, std::int64_t nodes);

// Splits of a completion test opened in this process, for the tests.
long splits_opened();

// The versions of the search in this build, one per instruction set it was
// compiled for (isa.h), the baseline first.  prepare(), put() and
// splits_opened() run the last one this CPU can run, chosen once at start;
// the tests run each.
struct SearchVersion {
  const char* name;             // "baseline", "popcnt"
  bool runs;                    // whether this CPU can run it
  void (*prepare)(int threads);
  bool (*put)(i16 p);
  int (*put_within)(i16 p, std::int64_t nodes);
  long (*splits_opened)();
};
const std::vector<SearchVersion>& search_versions();
