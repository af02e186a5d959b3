// Seats the persons of "enemy.inp" by depth-first search, persons in
// increasing order, cells in row-major order, and writes the first complete
// seating to "enemy.out".  Without one it says "not found" between two reads
// of a character.
#include "seatsolver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

#include "cli.h"
#include "search.h"
#include "solver_limits.h"
#include "textio.h"

namespace {

// The CPUs this process may run on: those of its affinity mask, and no more
// than a CPU quota of its control group (cgroup v2's cpu.max) allows; 0
// when neither is known.
int usable_cpus() {
  int cpus = 0;
#if defined(__linux__)
  cpu_set_t mask;
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) cpus = CPU_COUNT(&mask);
  if (std::FILE* f = std::fopen("/sys/fs/cgroup/cpu.max", "r")) {
    long quota = 0, period = 0;
    // "max 100000" when there is no quota: the first conversion fails.
    if (std::fscanf(f, "%ld %ld", &quota, &period) == 2 && quota > 0 && period > 0) {
      int allowed = static_cast<int>(std::min<long>((quota + period - 1) / period, 1 << 16));
      cpus = cpus > 0 ? std::min(cpus, allowed) : allowed;
    }
    std::fclose(f);
  }
#endif
  return cpus;
}

// Whether a seating exists; t then holds the first one, the answer.
bool run() {
  for (i16 i = 0; i < M; ++i)
    for (i16 j = 0; j < N; ++j) t[i][j] = 0;
  prepare(default_search_threads());
  return put(1);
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

int default_search_threads() {
  if (const char* text = std::getenv("SEATSOLVER_THREADS")) {
    char* end = nullptr;
    long n = std::strtol(text, &end, 10);
    if (end != text && *end == '\0' && n >= 1 && n <= max_search_threads) return static_cast<int>(n);
  }
  int cpus = usable_cpus();
  if (cpus <= 0) cpus = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cpus, 1, default_search_cap);
}

int seatsolver_main(int argc, char** argv) {
  ignore_closed_pipe();
  if (answer_options(argc, argv, program)) return 0;
  input(solver_limits);
  if (run()) {
    show();
    return 0;
  }
  get();
  put(out, "not found\n");
  get();
  return 0;
}
