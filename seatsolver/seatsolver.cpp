// Seats the persons of "enemy.inp" by depth-first search, persons in
// increasing order, cells in row-major order, and writes the first complete
// seating to "enemy.out".  Without one it says "not found" between two reads
// of a character.  With --in or --out it works on the paths given, reads no
// standard input and tells the outcome by its exit status.
#include "seatsolver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#elif defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max stay functions
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <bit>
#endif

#include "checker.h"
#include "cli.h"
#include "search.h"
#include "solver_limits.h"
#include "textio.h"

namespace {

// The CPUs this process may run on: those of its affinity mask, and on Linux
// no more than a CPU quota of its control group (cgroup v2's cpu.max)
// allows; 0 when neither is known.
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
#elif defined(_WIN32)
  DWORD_PTR mask = 0, system = 0;  // the process's CPUs and the system's, of its processor group
  if (GetProcessAffinityMask(GetCurrentProcess(), &mask, &system)) cpus = std::popcount(mask);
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
                      "usage: seatsolver [--in INSTANCE] [--out SEATING]\n"
                      "Seats the persons of an instance so that no one sits beside an enemy, writes\n"
                      "the first seating and prints nothing.\n"
                      "  seatsolver             \"enemy.inp\" to \"enemy.out\" in the current directory.\n"
                      "                         Without a seating it reads a character from standard\n"
                      "                         input, prints \"not found\", reads another and leaves\n"
                      "                         \"enemy.out\" as it was: at a terminal press Enter twice,\n"
                      "                         in scripts give it </dev/null.  Status 0 always.\n"
                      "  --in INSTANCE, --in=INSTANCE\n"
                      "                         the instance instead of \"enemy.inp\"\n"
                      "  --out SEATING, --out=SEATING\n"
                      "                         the seating instead of \"enemy.out\"\n"
                      "    with either: no standard input is read; status 0 a seating written,\n"
                      "    1 \"not found\" (SEATING left as it was), 2 bad usage, an instance it\n"
                      "    cannot read or refuses, or a seating it cannot write\n"
                      "  --                     ends the options; other arguments are ignored\n"
                      "  seatsolver --help, -h   this text\n"
                      "  seatsolver --version    the version\n"
                      "An unknown option: this usage's first line on standard error, status 2.\n"
                      "See man seatsolver.\n"};

// Exit statuses of the script mode.
constexpr int status_written = 0, status_not_found = 1, status_refused = 2;

// The run on the named files, the outcome told by the status.
int run_script(const Paths& paths) {
  std::string refusal;
  if (!checker::captured([&] { input(solver_limits, paths.instance); }, refusal)) {
    std::fwrite(refusal.data(), 1, refusal.size(), out);  // already CR LF
    return status_refused;
  }
  if (!run()) {
    put(out, "not found\n");
    return status_not_found;
  }
  return show(paths.seating) ? status_written : status_refused;
}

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
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) return print_asked(program, asked);
  Paths paths;
  Refusal refusal = read_options(argc, argv, paths);
  if (refusal.wrong != Wrong::nothing) return tell_refusal(program, refusal);
  if (paths.named) return run_script(paths);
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
