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
//   search.cpp    the ordered driver put_from(), behind first_seating()
//   isa.h         the search compiled once per instruction set, each version
//                 in search_<version>.cpp; dispatch.cpp picks the one that runs
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "seating.h"

// What first_seating_within() reached.
struct SearchAnswer {
  int found;  // 1: a complete seating, the one first_seating() gives; 0: none; -1: the budget ran out first
  Grid grid;  // the seating when found is 1; every cell empty otherwise
};

// The entry points, one line each: X(result, name, parameters, arguments).
// Every version of the search defines them in its namespace (isa.h); this
// header declares them below, where they run the version chosen at start
// (dispatch.cpp), and SearchVersion holds a pointer to each version's.  An
// entry point is added or changed here and in its definition, nowhere else
// (a result type whose name holds a comma needs an alias, being a macro
// argument).
//
// prepare(instance, threads) builds the search's tables from the instance,
// with every cell empty.  A long completion test is split among `threads`
// threads (1 for none); the seating found is the same for any number.  Only
// tests that outlast a few hundred nodes are split, so easy instances never
// start a thread.
//
// first_seating() is the first complete seating of the prepared instance,
// as the plain search in that order reaches it; none when there is none.
//
// first_seating_within(nodes) is first_seating() with a work budget: the
// completion search, which does nearly all of the work, makes at most
// `nodes` more nodes (on top of the first few thousand placements with
// forward checking alone).  The search is then not split among threads, so
// where it stops is the same for any number of them.
//
// nodes_searched() counts the nodes of the completion search since the last
// prepare(), those of every thread of a split included, for the benchmark.
//
// splits_opened() counts the splits of a completion test opened in this
// process, for the tests.
#define SEATSEARCH_ENTRY_POINTS(X)                                                \
  X(void, prepare, (const Instance& instance, int threads), (instance, threads)) \
  X(std::optional<Grid>, first_seating, (), ())                                  \
  X(SearchAnswer, first_seating_within, (std::int64_t nodes), (nodes))           \
  X(std::int64_t, nodes_searched, (), ())                                        \
  X(long, splits_opened, (), ())

// Declares one entry point: here, and each version's in dispatch.cpp.
#define SEATSEARCH_DECLARE(result, entry, parameters, arguments) result entry parameters;
SEATSEARCH_ENTRY_POINTS(SEATSEARCH_DECLARE)

// The versions of the search in this build, one per instruction set it was
// compiled for (isa.h), the baseline first.  The entry points run the last
// one this CPU can run, chosen once at start; the tests run each.
struct SearchVersion {
  const char* name;  // "baseline", "popcnt"
  bool runs;         // whether this CPU can run it
#define SEATSEARCH_POINTER(result, entry, parameters, arguments) result(*entry) parameters;
  SEATSEARCH_ENTRY_POINTS(SEATSEARCH_POINTER)  // the version's entry points
#undef SEATSEARCH_POINTER
};
const std::vector<SearchVersion>& search_versions();
