#include "checker.h"

#include <cstring>

namespace checker {
namespace {

struct Quit {};  // thrown by the quit hook inside captured()

void end_step() { throw Quit{}; }

}  // namespace

bool find_protocol(const char* name, Protocol& protocol) {
  static const struct {
    const char* name;
    Protocol protocol;
  } protocols[] = {{"testlib", Protocol::testlib}, {"kattis", Protocol::kattis}, {"cms", Protocol::cms}};
  for (const auto& p : protocols)
    if (std::strcmp(name, p.name) == 0) {
      protocol = p.protocol;
      return true;
    }
  return false;
}

int run(Protocol, const Judge&, int, char**) { return 3; }  // the protocols come next

int run_named(const Judge& judge, const Program& program, int argc, char** argv) {
  Protocol protocol;
  if (argc < 3 || !find_protocol(argv[2], protocol)) return usage_error(program);
  return run(protocol, judge, argc - 3, argv + 3);
}

bool captured(const std::function<void()>& step, std::string& text) {
  std::string* outside = capture;
  void (*hook)() = quit_hook;
  text.clear();
  capture = &text;
  quit_hook = end_step;
  bool returned = true;
  try {
    step();
  } catch (const Quit&) {
    returned = false;
  }
  capture = outside;
  quit_hook = hook;
  return returned;
}

std::string first_line(const std::string& text) {
  std::size_t end = text.find_first_of("\r\n");
  return text.substr(0, end);
}

}  // namespace checker
