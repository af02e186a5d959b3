// The generators' test sets: a directory of numbered tests, each an input
// NN.in beside its jury answer NN.ans, the names contest systems' problem
// packages use, and a summary.txt with one row per test.  Every file of a
// set is for contest systems, and ends its lines in LF alone.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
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
  std::map<std::string, std::uint64_t> held;  // each test's key (fresh_test), to the test's number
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

// Seeds tried for one test before a set gives up finding one it does not
// hold yet.
inline constexpr std::uint64_t seeds_for_a_new_test = 1000;

// Makes the test of a seed and gives its key, equal for tests that are the
// same; nullopt when that seed's test cannot be made.
using MakeTest = std::function<std::optional<std::string>(std::uint64_t seed)>;

// The search for a seed whose test the set does not hold.
struct Fresh {
  enum Outcome { made, failed, all_held };
  Outcome outcome;         // made; failed: make gave nullopt; all_held: every seed tried repeated a test
  std::uint64_t seed;      // the seed of the test made, or the last one tried
  std::uint64_t repeats;   // seeds tried before it that repeated a test of the set
  std::uint64_t held_as;   // the number of the test that the last repeat equals
};

// From seed `first` on, at most `seeds` of them, the first whose test
// make() makes and the set does not hold, which becomes test `number`.
// The seeds go up by one, around past the largest.
Fresh fresh_test(Writer& suite, std::uint64_t number, std::uint64_t first, std::uint64_t seeds, const MakeTest& make);

// What a search that repeated tests says of them (without a line end):
// "seed 7 repeats test 03; seed 8 taken", "seeds 7 to 9 repeat tests of
// the set; seed 10 taken", and for all_held "seed 7 repeats test 03" or
// "seeds 7 to 1006 repeat tests of the set"; "" when none repeated.
std::string repeats_told(const Writer& suite, const Fresh& fresh);

// A row of the summary, its LF line end written as it is.
void add_row(const Writer& suite, const std::string& row);

// Closes the summary: its message when it did not all get there, else empty.
std::string finish(Writer& suite);

// Drops the summary after a failure elsewhere: an old summary.txt stays as
// it was.
void abandon(Writer& suite);

}  // namespace testset
