// Seats the persons of "enemy.inp" by depth-first search, persons in
// increasing order, cells in row-major order, and writes the first complete
// seating to "enemy.out".  Without one it says "not found" between two reads
// of a character.
#include "seating.h"
#include "textio.h"

namespace {

i16 check(i16 p, i16 i, i16 j) { return fits(p, i, j); }

// Seats persons p..M*N on the empty cells; ends the process at the first
// complete seating, returns when the grid cannot be completed.
void put(i16 p) {
  if (p >= cells() + 1) {
    show();
    quit();
  }
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) {
      if (t[i][j] != 0 || !check(p, i, j)) continue;
      t[i][j] = p;
      put(static_cast<i16>(p + 1));
      t[i][j] = 0;
    }
}

void run() {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) t[i][j] = 0;
  put(1);
}

}  // namespace

int main() {
  input();
  run();
  get();
  put(out, "not found\n");
  get();
  return 0;
}
