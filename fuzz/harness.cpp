#include "harness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "scratch.h"

namespace fs = std::filesystem;

// Runs once, before libFuzzer reads its arguments: the paths among them are
// made absolute, since every run happens in the scratch directory, and
// findings go to the directory the fuzzer was started in.  The scratch
// directory is entered at the first input, not here: with -merge=1 the
// fuzzer starts itself again by its own path, which may be relative.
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
  return 0;
}

void enter_scratch() {
  // Memory-backed when the machine has it: every run writes its files anew.
  static const testkit::Scratch scratch(
      "fuzz", fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
  static const bool stdin_empty = std::freopen("/dev/null", "rb", stdin) != nullptr;
  if (!stdin_empty) std::abort();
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
