#include "plain.h"

namespace {

// The search under way.
struct Plain {
  const Instance& instance;  // what is seated
  Grid grid;                 // the seating so far
  long long steps;           // placements still allowed
};

// Seats persons p..M*N on the empty cells of s.grid: 1 done, s.grid holds
// the seating; 0 none extends it, s.grid as it was; -1 out of steps.
int seat_from(Plain& s, i16 p) {
  const Instance& in = s.instance;
  if (p >= cells(in) + 1) return 1;
  for (i16 i = 0; i < in.rows; ++i)
    for (i16 j = 0; j < in.cols; ++j) {
      if (s.grid[i][j] != 0 || !no_enemy_beside(in, s.grid, p, i, j)) continue;
      if (--s.steps < 0) return -1;
      s.grid[i][j] = p;
      if (int r = seat_from(s, static_cast<i16>(p + 1))) return r;
      s.grid[i][j] = 0;
    }
  return 0;
}

}  // namespace

PlainAnswer plain_search(const Instance& instance, long long placements) {
  Plain s{instance, Grid{}, placements};
  int found = seat_from(s, 1);
  if (found < 0) return {-1, Grid{}, placements};
  return {found, found == 1 ? s.grid : Grid{}, placements - s.steps};
}
