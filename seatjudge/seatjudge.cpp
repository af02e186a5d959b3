// Checks the seating in "enemy.out" against the instance in "enemy.inp" and
// prints the first fault, or "O.K.!".
#include "seatjudge.h"

#include "seating.h"
#include "cli.h"
#include "judge_limits.h"
#include "textio.h"

namespace {

void input1() { input(judge_limits); }

i16 check1(i16 i, i16 j) { return fits(t[i][j], i, j); }

[[noreturn]] void fault(i16 i, i16 j, const char* what) {
  put(out, i);
  put(out, ",");
  put(out, j);
  put(out, what);
  quit();
}

// Every cell holds a person 1..M*N, and every person sits exactly once.
void check0() {
  i16 p[cells(judge_limits) + 1];  // p[v]: number of cells holding person v
  i16 k = 1;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) p[k++] = 0;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) {
      i16 v = t[i][j];
      if (v < 1 || v > cells()) fault(i, j, " not in a range\n");
      ++p[v];
    }
  k = 1;
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) {
      if (p[k] != 1) {
        put(out, k);
        put(out, " is not met just once");
        quit();
      }
      ++k;
    }
}

// No person sits beside one of their enemies.
void check() {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j)
      if (!check1(i, j)) fault(i, j, " is not correct\n");
  put(out, "O.K.!");
  endl(out);
}

// The name that --version prints and the --help text (cli.h).
const Program program{"seatjudge",
                      "usage: seatjudge\n"
                      "Checks the seating in \"enemy.out\" against the instance in \"enemy.inp\", both\n"
                      "in the current directory, and prints \"O.K.!\" or the first fault to standard\n"
                      "output.  Reads no standard input and writes no file; arguments are ignored.\n"
                      "  seatjudge --help, -h   this text\n"
                      "  seatjudge --version    the version\n"
                      "See man seatjudge.\n"};

}  // namespace

int seatjudge_main(int argc, char** argv) {
  ignore_closed_pipe();
  if (answer_options(argc, argv, program)) return 0;
  input1();
  input2();
  check0();
  check();
  return 0;
}
