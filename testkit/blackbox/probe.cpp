// Runs a program as its own child and reports the child's peak resident
// memory.  A child forked straight from a test counts the test's memory as
// its own until it execs; forked from this small process it starts small.
//
//   blackbox_probe PEAK_FILE PROGRAM [ARG...]
//
// Writes the peak in kilobytes to PEAK_FILE and ends as the child ended: with
// its exit status, or by the signal that killed it.  The child is killed
// after a minute.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 127;
  pid_t pid = fork();
  if (pid == 0) {
    alarm(60);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 127;
  if (std::FILE* f = std::fopen(argv[1], "w")) {
    std::fprintf(f, "%ld\n", usage.ru_maxrss);
    std::fclose(f);
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  std::signal(WTERMSIG(status), SIG_DFL);
  std::raise(WTERMSIG(status));
  return 127;
}
