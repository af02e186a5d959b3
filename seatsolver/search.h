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
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "seating.h"

// Builds the search's tables from the instance, with every cell empty.  A
// long completion test is split among `threads` threads (1 for none); the
// seating found is the same for any number.  Only tests that outlast a few
// hundred nodes are split, so easy instances never start a thread.
void prepare(const Instance& instance, int threads);

// The first complete seating of the prepared instance, as the plain search
// in that order reaches it; none when there is none.
std::optional<Grid> first_seating();

// What first_seating_within() reached.
struct SearchAnswer {
  int found;  // 1: a complete seating, the one first_seating() gives; 0: none; -1: the budget ran out first
  Grid grid;  // the seating when found is 1; every cell empty otherwise
};

// first_seating() with a work budget: the completion search, which does
// nearly all of the work, makes at most `nodes` more nodes (on top of the
// first few thousand placements with forward checking alone).  The search is
// then not split among threads, so where it stops is the same for any
// number of them.
SearchAnswer first_seating_within(std::int64_t nodes);

// Splits of a completion test opened in this process, for the tests.
long splits_opened();

// The versions of the search in this build, one per instruction set it was
// compiled for (isa.h), the baseline first.  prepare(), first_seating(),
// first_seating_within() and splits_opened() run the last one this CPU can
// run, chosen once at start; the tests run each.
struct SearchVersion {
  const char* name;             // "baseline", "popcnt"
  bool runs;                    // whether this CPU can run it
  void (*prepare)(const Instance& instance, int threads);
  std::optional<Grid> (*first_seating)();
  SearchAnswer (*first_seating_within)(std::int64_t nodes);
  long (*splits_opened)();
};
const std::vector<SearchVersion>& search_versions();
