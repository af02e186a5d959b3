// The memory each program takes on the largest work its manual page names:
// the peak resident set (the child's ru_maxrss) and the least address space
// it runs in as it runs without a limit (RLIMIT_AS, which ulimit -v sets),
// found by bisection to 256 kB.  "As without a limit": the same exit status
// and the same standard output, and no signal.
//
//   memorybench BIN WORK [--quick]
//
// BIN holds the built programs, WORK gets the files (emptied first).  With
// --quick only the peaks are measured, without the bisection.  POSIX only.
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "instance.h"

namespace {

namespace fs = std::filesystem;

struct Work {
  const char* program;            // in BIN
  const char* what;               // the work, for the table
  std::vector<std::string> args;  // run in WORK
  const char* saves = nullptr;    // a file in WORK that gets its standard output, for the works after it
};

struct Ran {
  bool exited;      // not ended by a signal
  int status;       // exit status when exited
  long peak_kb;     // peak resident set
  std::string out;  // standard output
};

std::string read_file(const fs::path& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

void write_file(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The program run in work with at most limit_kb of address space (0: no
// limit), its standard output to WORK/out and its standard error dropped.
Ran run(const std::string& bin, const fs::path& work, const Work& w, long limit_kb) {
  std::string program = bin + "/" + w.program;
  std::vector<char*> argv{program.data()};
  std::vector<std::string> args = w.args;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(work.c_str()) != 0) _exit(127);
    int out = open("out", O_WRONLY | O_CREAT | O_TRUNC, 0600), none = open("/dev/null", O_RDWR);
    dup2(none, 0);
    dup2(out, 1);
    dup2(none, 2);
    if (limit_kb > 0) {
      rlimit limit{rlim_t(limit_kb) * 1024, rlim_t(limit_kb) * 1024};
      setrlimit(RLIMIT_AS, &limit);
    }
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, usage.ru_maxrss, read_file(work / "out")};
}

// The least limit, to 256 kB, under which the work runs as free ran it.
long least_kb(const std::string& bin, const fs::path& work, const Work& w, const Ran& free) {
  long low = 1024, high = 1024 * 1024;  // runs at high, not at low
  while (high - low > 256) {
    long mid = (low + high) / 2;
    Ran r = run(bin, work, w, mid);
    bool same = r.exited && r.status == free.status && r.out == free.out;
    (same ? high : low) = mid;
  }
  return high;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: memorybench BIN WORK [--quick]\n", stderr);
    return 2;
  }
  std::string bin = fs::absolute(argv[1]).string();
  fs::path work = argv[2];
  bool quick = argc > 3 && std::strcmp(argv[3], "--quick") == 0;
  fs::remove_all(work);
  fs::create_directories(work);

  // The largest inputs: 12 x 12 and 11 x 11 instances with 20 enemies a
  // person (their row-major grids seat them), the longest pile answer.
  write_file(work / "judge.inp", testkit::full_instance(12, 12, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 0));
  write_file(work / "judge.out",
             testkit::grid_text(12, 12, [](int i, int j) { return i * 12 + j + 1; }, "\n"));
  write_file(work / "solver.inp", testkit::full_instance(11, 11, {2, 3, 4, 5, 6, 7, 8, 9, 10, 12}, 1));
  std::string longest = "32767\n";
  for (int k = 0; k < 32767; ++k) longest += k % 2 ? "2 1\n" : "1 2\n";
  write_file(work / "longest.txt", longest);
  write_file(work / "piles.txt", "2 1 0 3\n");
  write_file(work / "slow.txt", "170915920 492833429 814750938 0\n");
  write_file(work / "largest.txt", "527922882 245080284 1374480481 0\n");

  const std::vector<Work> works = {
      {"seatjudge", "12 x 12, 20 enemies each", {"--in", "judge.inp", "--out", "judge.out"}},
      {"seatsolver", "11 x 11, 20 enemies each", {"--in", "solver.inp", "--out", "solver.out"}},
      {"seatgen", "a dense 5 x 5 instance (its manual's example)",
       {"--family", "dense", "--rows", "5", "--cols", "5", "--chance", "0.7", "--want", "none", "--at-least-plain", "100000",
        "--seed", "7"},
       "dense.inp"},
      {"seatsolver", "that instance, no seating", {"--in", "dense.inp", "--out", "dense.out"}},
      {"seatgen", "suite of 200 11 x 11", {"--suite", "seats", "--count", "200", "--rows", "11", "--cols", "11",
                                           "--chance", "0.08"}},
      {"pilejudge", "the longest answer, 32767 moves", {"piles.txt", "longest.txt"}},
      {"pilesolver", "a slow problem, every beam search", {"--nodes", "6000000", "slow.txt"}},
      {"pilesolver", "a total near 2^31, 29 moves, default budget", {"largest.txt"}},
      {"pilegen", "--hardest 10000, the largest exhaustive", {"--hardest", "10000"}},
      {"pilegen", "--hardest 2147483647, 20 draws", {"--hardest", "2147483647"}},
      {"pilegen", "suite of 100, 31 bits", {"--suite", "piles", "--count", "100", "--bits", "31"}},
  };
  std::printf("| program | work | status | peak resident, MB | least ulimit -v, MB |\n|---|---|---:|---:|---:|\n");
  for (const Work& w : works) {
    Ran free = run(bin, work, w, 0);
    if (w.saves) write_file(work / w.saves, free.out);
    std::string least = quick ? "" : std::to_string(static_cast<double>(least_kb(bin, work, w, free)) / 1024);
    if (!least.empty()) least.resize(least.find('.') + 2);
    std::printf("| %s | %s | %d | %.1f | %s |\n", w.program, w.what, free.status, static_cast<double>(free.peak_kb) / 1024,
                least.c_str());
    std::fflush(stdout);
  }
}
