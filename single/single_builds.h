// Where the tests find the built single-file checkers: SINGLE_DIR holds
// JUDGE-PROTOCOL built with g++ and, where the build found clang++ (then
// SINGLE_CLANG is defined), JUDGE-PROTOCOL-clang; each name ends in
// SINGLE_EXE (".exe" on Windows).
#pragma once

#include <string>
#include <vector>

// The suffixes of the builds of each single file.
inline const std::vector<std::string>& single_builds() {
  static const std::vector<std::string> suffixes{""
#ifdef SINGLE_CLANG
                                                 ,
                                                 "-clang"
#endif
  };
  return suffixes;
}

// The path of one build of judge's single file for protocol.
inline std::string single_file(const std::string& judge, const std::string& protocol, const std::string& build) {
  return SINGLE_DIR "/" + judge + "-" + protocol + build + SINGLE_EXE;
}
