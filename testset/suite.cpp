/*
 * Builds a set of numbered test files in one directory, with a summary that gains a row at a time.
 * start() must come first: it fills in the directory and the test count, from which the file names
 * are made, and opens the summary. fresh_test() picks a seed by looking its test's key up in the
 * map of keys held, and records a new one there. finish() or abandon() ends the summary, and both
 * clear its pointer.
 */
#include "suite.h"

#include <filesystem>
#include <system_error>

#include "textio.h"

namespace testset {

// Zeros go in front up to the number of digits in tests, but at least two: test 7 is "07" of 20
// and "007" of 120.
std::string test_name(std::uint64_t number, std::uint64_t tests) {
  std::size_t width = std::to_string(tests).size();
  std::string name = std::to_string(number);
  if (width < 2) width = 2;
  if (name.size() < width) name.insert(0, width - name.size(), '0');
  return name;
}

std::string start(Writer& suite, const char* dir, std::uint64_t tests, const char* header) {
  std::error_code ignored;  // what matters is whether a directory stands there afterwards
  std::filesystem::create_directory(dir, ignored);
  if (!std::filesystem::is_directory(dir, ignored)) return std::string(dir) + ": the directory cannot be made";
  suite.dir = std::string(dir) + "/";
  suite.tests = tests;
  suite.summary = create((suite.dir + "summary.txt").c_str());
  if (!suite.summary) return suite.dir + "summary.txt cannot be written";
  put(suite.summary, header, LineEnd::lf);
  return "";
}

std::string write_test(Writer& suite, std::uint64_t number, const WriteFile& in, const WriteFile& ans) {
  std::string name = suite.dir + test_name(number, suite.tests);
  std::string failed = !in(name + ".in") ? name + ".in" : !ans(name + ".ans") ? name + ".ans" : "";
  if (failed.empty()) return "";
  abandon(suite);
  return failed + " cannot be written";
}

Fresh fresh_test(Writer& suite, std::uint64_t number, std::uint64_t first, std::uint64_t seeds, const MakeTest& make) {
  Fresh fresh{Fresh::all_held, first, 0, 0};
  for (std::uint64_t k = 0; k < seeds; ++k) {
    fresh.seed = first + k;
    std::optional<std::string> key = make(fresh.seed);
    if (!key) {
      fresh.outcome = Fresh::failed;
      return fresh;
    }
    // emplace leaves a key already held alone, so at->second is then the earlier test's number; a
    // new key is stored under number at once.
    auto [at, added] = suite.held.emplace(*key, number);
    if (added) {
      fresh.outcome = Fresh::made;
      return fresh;
    }
    ++fresh.repeats;
    fresh.held_as = at->second;
  }
  return fresh;
}

std::string repeats_told(const Writer& suite, const Fresh& fresh) {
  if (fresh.repeats == 0) return "";
  // For all_held the last seed tried is itself a repeat, otherwise it comes just after them: three
  // repeats from seed 7 end at 9 in the first case and at 10 in the second, and both give 7.
  std::uint64_t from = fresh.outcome == Fresh::all_held ? fresh.seed - (fresh.repeats - 1) : fresh.seed - fresh.repeats;
  std::string told = fresh.repeats == 1 ? "seed " + std::to_string(from) + " repeats test " + test_name(fresh.held_as, suite.tests)
                                        : "seeds " + std::to_string(from) + " to " + std::to_string(from + (fresh.repeats - 1)) +
                                              " repeat tests of the set";
  return fresh.outcome == Fresh::made ? told + "; seed " + std::to_string(fresh.seed) + " taken" : told;
}

void add_row(const Writer& suite, const std::string& row) { put(suite.summary, row.c_str(), LineEnd::lf); }

std::string finish(Writer& suite) {
  bool whole = closed(suite.summary);
  suite.summary = nullptr;
  return whole ? "" : suite.dir + "summary.txt cannot be written";
}

void abandon(Writer& suite) {
  if (suite.summary) discard(suite.summary);
  suite.summary = nullptr;
}

}  // namespace testset
