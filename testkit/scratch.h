// Test support shared by the tests, the benchmark and the fuzz targets: a
// scratch directory to run a program's code in, and the files in it.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace testkit {

// A fresh directory base/name.XXXXXX, the current directory while the object
// lives; removed with everything in it at the end, when the directory that
// was current before becomes current again.  Only the process that made it
// removes it: a forked child that exits (a death test) leaves it in place.
// Throws when it cannot be made.
class Scratch {
 public:
  explicit Scratch(std::string_view name,
                   const std::filesystem::path& base = std::filesystem::temp_directory_path());
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

 private:
  std::filesystem::path dir_;
  std::filesystem::path before_;  // the current directory when it was made
  pid_t owner_;                   // the process that made it
};

// A file's name as the programs take it, bytes, and the path it names.  On
// Windows the names are UTF-8 (the manifest of cmake/windows/ makes every
// executable's code page UTF-8), elsewhere the bytes themselves; a path's
// name has "/" between its parts.
std::filesystem::path path_of(std::string_view name);
std::string name_of(const std::filesystem::path& path);

// Files in the current directory.  put_file replaces whatever the name holds
// (a directory too) with the bytes; nullopt only removes it.  get_file gives
// a regular file's bytes, nullopt for anything else.
void put_file(const char* name, std::optional<std::string_view> bytes);
std::optional<std::string> get_file(const char* name);

}  // namespace testkit
