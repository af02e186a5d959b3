#include "cli.h"

#include <csignal>
#include <cstring>
#include <string>

#include "textio.h"

bool answer_options(int argc, char** argv, const Program& program) {
  if (argc != 2) return false;
  const char* arg = argv[1];
  if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
    put(out, program.usage);
  } else if (std::strcmp(arg, "--version") == 0) {
    put(out, program.name);
    put(out, " " PROGRAM_VERSION "\n");
  } else {
    return false;
  }
  return true;
}

int usage_error(const Program& program) {
  std::string first(program.usage, std::strcspn(program.usage, "\n"));
  put(stderr, first.c_str());
  endl(stderr);
  return 2;
}

void ignore_closed_pipe() {
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_IGN);
#endif
}
