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

bool is_option(const char* arg, const char* name) {
  std::size_t n = std::strlen(name);
  return std::strncmp(arg, name, n) == 0 && (arg[n] == 0 || arg[n] == '=');
}

const char* option_value(int argc, char** argv, int& k) {
  const char* eq = std::strchr(argv[k], '=');
  return eq ? eq + 1 : k + 1 < argc ? argv[++k] : nullptr;
}

bool whole_number(const char* text, std::uint64_t least, std::uint64_t most, std::uint64_t& value) {
  if (!*text) return false;
  value = 0;
  for (; *text; ++text) {
    if (*text < '0' || *text > '9') return false;
    std::uint64_t digit = static_cast<std::uint64_t>(*text - '0');
    if (value > (most - digit) / 10) return false;  // value * 10 + digit > most
    value = value * 10 + digit;
  }
  return value >= least;
}

std::string test_name(std::uint64_t number, std::uint64_t tests) {
  std::size_t width = std::to_string(tests).size();
  std::string name = std::to_string(number);
  if (width < 2) width = 2;
  if (name.size() < width) name.insert(0, width - name.size(), '0');
  return name;
}
