// The generators' test sets: a directory of numbered tests, each an input
// NN.in beside its jury answer NN.ans, the names contest systems' problem
// packages use, and a summary.txt with one row per test.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace testset {

// Test `number` of `tests` as its files are named, "01" to "99", with more
// digits once there are more than 99 tests, every name of a set as long as
// the longest.
std::string test_name(std::uint64_t number, std::uint64_t tests);

// A test set being written.
struct Writer {
  std::string dir;                  // the directory, "/" after it
  std::uint64_t tests = 0;          // tests in the whole set, for their names
  std::FILE* summary = nullptr;     // DIR/summary.txt while the set is written
};

// Makes the directory (one that exists is used as it is) and its
// summary.txt, header its first row.  The message when that fails
// ("DIR: the directory cannot be made", "DIR/summary.txt cannot be
// written"), with nothing left open; empty when it worked.
std::string start(Writer& suite, const char* dir, std::uint64_t tests, const char* header);

// Makes the file at path; false when it cannot be written.
using WriteFile = std::function<bool(const std::string& path)>;

// Test `number`'s files, DIR/NN.in by in and then DIR/NN.ans by ans.  The
// message when one fails ("DIR/NN.ans cannot be written"), after which the
// summary is dropped (abandon); empty when both were written.
std::string write_test(Writer& suite, std::uint64_t number, const WriteFile& in, const WriteFile& ans);

// A row of the summary, LF line end (written as put() writes).
void add_row(const Writer& suite, const std::string& row);

// Closes the summary: its message when it did not all get there, else empty.
std::string finish(Writer& suite);

// Drops the summary after a failure elsewhere: an old summary.txt stays as
// it was.
void abandon(Writer& suite);

}  // namespace testset
