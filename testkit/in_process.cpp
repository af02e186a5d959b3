#include "in_process.h"

#include <cstdio>
#include <cstdlib>

#include "textio.h"

namespace testkit {
namespace {

struct Quit {};  // thrown by the quit hook during a run

void end_run() {
  std::fflush(out);
  throw Quit{};
}

}  // namespace

std::string run_program(const std::function<void()>& body) {
  char* text = nullptr;
  std::size_t length = 0;
  std::FILE* captured = open_memstream(&text, &length);
  if (!captured) std::abort();
  out = captured;
  void (*outside)() = quit_hook;
  quit_hook = end_run;
  try {
    body();
  } catch (const Quit&) {
  }
  quit_hook = outside;
  out = stdout;
  std::fclose(captured);
  std::string output(text, length);
  std::free(text);
  return output;
}

}  // namespace testkit
