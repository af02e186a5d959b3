#include "scratch.h"

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testkit {

Scratch::Scratch(std::string_view name, const fs::path& base) : before_(fs::current_path()), owner_(getpid()) {
  std::string pattern = (base / name).string() + ".XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory " + pattern);
  dir_ = pattern;
  fs::current_path(dir_);
}

Scratch::~Scratch() {
  if (getpid() != owner_) return;
  std::error_code ignored;
  fs::current_path(before_, ignored);
  fs::remove_all(dir_, ignored);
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

}  // namespace testkit
