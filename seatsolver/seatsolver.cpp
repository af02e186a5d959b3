// Seats the persons of "enemy.inp" by depth-first search, persons in
// increasing order, cells in row-major order, and writes the first complete
// seating to "enemy.out".  Without one it says "not found" between two reads
// of a character.
#include "seatsolver.h"

#include "search.h"
#include "textio.h"

namespace {

// The first complete seating is the answer: write it and end the process.
void found() {
  show();
  quit();
}

void run() {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) t[i][j] = 0;
  prepare();
  seated = found;
  put(1);
}

}  // namespace

int seatsolver_main(int, char**) {
  input();
  run();
  get();
  put(out, "not found\n");
  get();
  return 0;
}
