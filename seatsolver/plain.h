// The plain search with no pruning beyond the conflict test: the reference
// that the tests and the benchmark hold the search of the program against.
#pragma once

#include "seating.h"

// What the plain search reached.
struct PlainAnswer {
  int found;             // 1: a complete seating, in grid; 0: none exists; -1: the placements allowed ran out first
  Grid grid;             // the seating when found is 1; every cell empty otherwise
  long long placements;  // placements it made, at most those allowed
};

// Seats persons 1..M*N on the empty grid, persons in increasing order, cells
// in row-major order, and gives the first complete seating; it gives up
// when a placement would be one more than `placements` allows.
PlainAnswer plain_search(const Instance& instance, long long placements);
