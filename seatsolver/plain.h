// The plain search with no pruning beyond the conflict test: the reference
// that the tests and the benchmark hold the search of the program against.
#pragma once

#include "seating.h"

extern long long plain_steps;  // placements still allowed (64 bits everywhere); when they run out the search gives up

// Seats persons p..M*N on the empty cells, persons in increasing order, cells
// in row-major order.  1: a complete seating was reached and t holds it;
// 0: none extends the grid, t is as it was; -1: plain_steps ran out, t holds
// the partial seating of that moment.
int plain(i16 p);
