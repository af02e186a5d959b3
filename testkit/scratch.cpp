/*
 * Creates a uniquely named directory, enters it, and on destruction goes back and deletes it; the
 * file helpers resolve relative names against whatever directory is current. That directory
 * belongs to the whole process, so nested Scratch objects must end in reverse order of their
 * making, and other threads see the change too.
 */
#include "scratch.h"

#include <stdlib.h>  // mkdtemp
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testkit {
namespace {

// Makes a new directory from pattern, whose last six characters are X: they
// become a name no directory had; false when none can be made.
#if defined(_WIN32)
// No mkdtemp here: random names, tried until one is new.
bool make_unique_directory(std::string& pattern) {
  static std::mt19937 draw{std::random_device{}()};
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = pattern;
    for (std::size_t k = name.size() - 6; k < name.size(); ++k) name[k] = letters[draw() % (sizeof letters - 1)];
    std::error_code failed;
    if (fs::create_directory(name, failed)) {
      pattern = name;
      return true;
    }
    // A directory that already exists gives false without an error and leads to another draw; a
    // real error, such as a missing base, would only repeat, so it ends the search.
    if (failed) return false;
  }
  return false;
}
#else
bool make_unique_directory(std::string& pattern) { return mkdtemp(pattern.data()) != nullptr; }
#endif

}  // namespace

Scratch::Scratch(std::string_view name, const fs::path& base) : before_(fs::current_path()), owner_(getpid()) {
  std::string pattern = (base / name).string() + ".XXXXXX";
  if (!make_unique_directory(pattern)) throw std::runtime_error("cannot make a scratch directory " + pattern);
  dir_ = pattern;
  fs::current_path(dir_);
}

Scratch::~Scratch() {
  if (getpid() != owner_) return;
  std::error_code ignored;
  // Going back comes first: a dir_ made from a relative base resolves only from there, and Windows
  // does not remove a current directory. Errors are dropped because an exception leaving a
  // destructor ends the program.
  fs::current_path(before_, ignored);
  fs::remove_all(dir_, ignored);
}

#if defined(_WIN32)
fs::path path_of(std::string_view name) { return fs::path(std::u8string(name.begin(), name.end())); }

std::string name_of(const fs::path& path) {
  std::u8string name = path.generic_u8string();
  return std::string(name.begin(), name.end());
}
#else
fs::path path_of(std::string_view name) { return fs::path(name); }

std::string name_of(const fs::path& path) { return path.generic_string(); }
#endif

void put_file(const char* name, std::optional<std::string_view> bytes) {
  std::error_code ignored;
  // Clears the name first, since opening a stream for writing cannot replace a directory.
  fs::remove_all(path_of(name), ignored);
  if (!bytes) return;
  std::ofstream f(name, std::ios::binary);
  f.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
}

std::optional<std::string> get_file(const char* name) {
  if (!fs::is_regular_file(path_of(name))) return std::nullopt;
  std::ifstream f(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

}  // namespace testkit
