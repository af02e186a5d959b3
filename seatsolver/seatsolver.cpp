// Seats the persons of "enemy.inp" by depth-first search, persons in
// increasing order, cells in row-major order, and writes the first complete
// seating to "enemy.out".  Without one it says "not found" between two reads
// of a character.
#include "seatsolver.h"

#include "search.h"
#include "cli.h"
#include "solver_limits.h"
#include "textio.h"

namespace {

// The first complete seating is the answer: write it and end the process.
void found() {
  show();
  quit();
}

void run() {
  search_threads = default_search_threads();
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) t[i][j] = 0;
  prepare();
  seated = found;
  put(1);
}

// The name that --version prints and the --help text (cli.h).
const Program program{"seatsolver",
                      "usage: seatsolver\n"
                      "Seats the persons of \"enemy.inp\" in the current directory so that no one\n"
                      "sits beside an enemy, writes the first seating to \"enemy.out\" there and\n"
                      "prints nothing.  Without a seating it reads a character from standard input,\n"
                      "prints \"not found\", reads another and leaves \"enemy.out\" as it was: at a\n"
                      "terminal press Enter twice, in scripts give it </dev/null.  Arguments are\n"
                      "ignored.\n"
                      "  seatsolver --help, -h   this text\n"
                      "  seatsolver --version    the version\n"
                      "See man seatsolver.\n"};

}  // namespace

int seatsolver_main(int argc, char** argv) {
  ignore_closed_pipe();
  if (answer_options(argc, argv, program)) return 0;
  input(solver_limits);
  run();
  get();
  put(out, "not found\n");
  get();
  return 0;
}
