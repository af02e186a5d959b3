#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "textio.h"

namespace fs = std::filesystem;

namespace {

// The quit hook during a run: the run ends and run_program returns.
void end_run() {
  std::fflush(out);
  throw Quit{};
}

fs::path scratch;

// Files a run leaves open.  A program that ends from inside a check relies on
// the process exit to close its files; here the run returns instead, so the
// files opened during it are closed afterwards.  The fuzz targets are linked
// with --wrap=fopen,--wrap=fclose, which routes the calls through here.
bool in_run = false;
std::vector<std::FILE*> left_open;

void leave_scratch() {
  std::error_code ignored;
  fs::current_path(fs::temp_directory_path(), ignored);
  fs::remove_all(scratch, ignored);
}

}  // namespace

extern "C" std::FILE* __real_fopen(const char* path, const char* mode);
extern "C" int __real_fclose(std::FILE* f);

extern "C" std::FILE* __wrap_fopen(const char* path, const char* mode) {
  std::FILE* f = __real_fopen(path, mode);
  if (f && in_run) left_open.push_back(f);
  return f;
}

extern "C" int __wrap_fclose(std::FILE* f) {
  std::erase(left_open, f);
  return __real_fclose(f);
}

// Runs once, before libFuzzer reads its arguments: the paths among them are
// made absolute, since every run happens in the scratch directory, and
// findings go to the directory the fuzzer was started in.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  bool has_prefix = false;
  for (int k = 0; k < *argc; ++k) {
    std::string a = (*argv)[k];
    const char* path_flags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-seed_inputs="};
    if (a.empty() || a[0] != '-') {
      if (k > 0) a = fs::absolute(a).string();
    } else {
      for (std::string_view flag : path_flags)
        if (a.starts_with(flag) && a.size() > flag.size())
          a = std::string(flag) + fs::absolute(a.substr(flag.size())).string();
      has_prefix = has_prefix || a.starts_with("-artifact_prefix=") || a.starts_with("-exact_artifact_path=");
    }
    args.push_back(a);
  }
  if (!has_prefix) args.insert(args.begin() + 1, "-artifact_prefix=" + (fs::current_path() / "").string());
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();
  enter_scratch();
  return 0;
}

void enter_scratch() {
  if (!scratch.empty()) return;
  // Memory-backed when the machine has it: every run writes its files anew.
  fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string name = (base / "fuzz.XXXXXX").string();
  if (!mkdtemp(name.data())) std::abort();
  scratch = name;
  fs::current_path(scratch);
  std::atexit(leave_scratch);
  if (!std::freopen("/dev/null", "rb", stdin)) std::abort();
}

void put_file(const char* name, std::optional<std::string_view> bytes) {
  std::error_code ignored;
  fs::remove_all(name, ignored);
  if (!bytes) return;
  std::ofstream f(name, std::ios::binary);
  f.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

std::optional<std::string> get_file(const char* name) {
  if (!fs::is_regular_file(name)) return std::nullopt;
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

std::string run_program(const std::function<void()>& body) {
  char* text = nullptr;
  std::size_t length = 0;
  std::FILE* captured = open_memstream(&text, &length);
  if (!captured) std::abort();
  out = captured;
  void (*outside)() = quit_hook;
  quit_hook = end_run;
  in_run = true;
  try {
    body();
  } catch (const Quit&) {
  }
  in_run = false;
  quit_hook = outside;
  for (std::FILE* f : left_open) __real_fclose(f);
  left_open.clear();
  out = stdout;
  std::fclose(captured);
  std::string output(text, length);
  std::free(text);
  return output;
}

std::pair<std::string_view, std::optional<std::string_view>> split_pair(const std::uint8_t* data, std::size_t size) {
  std::string_view all(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view line = "\n==\n";
  std::size_t at = all.find(line);
  if (at == std::string_view::npos) return {all, std::nullopt};
  return {all.substr(0, at), all.substr(at + line.size())};
}

void expect(bool ok, const char* what, const std::string& output) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s\noutput (%zu bytes): \"", what, output.size());
  for (unsigned char c : output)
    if (c >= 32 && c < 127 && c != '\\')
      std::fputc(c, stderr);
    else
      std::fprintf(stderr, "\\x%02x", c);
  std::fprintf(stderr, "\"\n");
  std::abort();
}
