// The seating search: persons in increasing order, each tried on the empty
// cells in row-major order, the first complete seating wins.  Branches are cut
// only when they provably hold no complete seating, so the seating reached is
// the one the plain search without any pruning reaches.
//
// Its parts, each in a file of its own (search.cpp gives the overview):
//   cellset.h     sets of cells or persons, with members() for range loops
//   state.h       the whole state: tables, current node, scratch, tuning
//   failtable.h   the table of failed states, keys compared in full
//   bounds.*      matching, groups of mutual enemies, neighbour check, viable()
//   complete.*    the completion search and its choice of branch
//   split.*       a long completion test shared among threads
//   search.cpp    the ordered driver put()
#pragma once

#include "seating.h"

// Threads that a long completion test is split among, 1 for none; the
// seating found is the same for any number.  Only tests that outlast a few
// hundred nodes are split, so easy instances never start a thread.
extern int search_threads;

// The number for search_threads that the programs use: SEATSOLVER_THREADS
// from the environment when it is a number from 1 to max_search_threads,
// otherwise the machine's hardware threads, at most default_search_cap.
constexpr int max_search_threads = 64;
constexpr int default_search_cap = 8;
int default_search_threads();

// Called once, from inside the search, when every person is seated; t then
// holds the seating.  The program writes it and ends there.
extern void (*seated)();

// Builds the search's tables from M, N and the completed e, with every cell
// empty.  Call before put(1), with t cleared.
void prepare();

// Seats persons p..M*N on the empty cells.  True when a complete seating was
// reached: seated() has run and t still holds the seating.  False when none
// extends the current grid; t is then as it was.
bool put(i16 p);
