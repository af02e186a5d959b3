#include "in_process.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#if defined(_WIN32)
#include <process.h>  // getpid
#endif

#include "textio.h"

namespace testkit {
namespace {

// A stream whose bytes are kept until it is closed: open_capture() gives
// it (null when it cannot), close_capture() closes it and gives its bytes.
#if defined(_WIN32)
// No memory streams: a temporary file, which the C runtime deletes on close.
struct Capture {
  std::FILE* file = nullptr;  // the stream written to
};

bool open_capture(Capture& c) {
  static unsigned runs = 0;  // one name per run of this process
  std::string name = (std::filesystem::temp_directory_path() /
                      ("capture." + std::to_string(getpid()) + "." + std::to_string(++runs)))
                         .string();
  c.file = std::fopen(name.c_str(), "w+bD");
  return c.file != nullptr;
}

std::string close_capture(Capture& c) {
  std::string bytes;
  std::rewind(c.file);
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, c.file)) > 0;) bytes.append(chunk, n);
  std::fclose(c.file);
  return bytes;
}
#else
struct Capture {
  std::FILE* file = nullptr;  // the stream written to
  char* text = nullptr;       // its bytes, once flushed
  std::size_t length = 0;     // how many
};

bool open_capture(Capture& c) {
  c.file = open_memstream(&c.text, &c.length);
  return c.file != nullptr;
}

std::string close_capture(Capture& c) {
  std::fclose(c.file);
  std::string bytes(c.text, c.length);
  std::free(c.text);
  return bytes;
}
#endif

}  // namespace

std::string run_program(const std::function<void()>& body) {
  Capture captured;
  if (!open_capture(captured)) std::abort();
  out = captured.file;
  try {
    body();
  } catch (...) {
    out = stdout;
    close_capture(captured);
    throw;
  }
  out = stdout;
  return close_capture(captured);
}

}  // namespace testkit
