// The input validators' mode of a judge: "PROGRAM --validator NAME
// [FLAGS...] < INPUT" checks one test input of a contest package against
// the task's rules, by one of two protocols:
//
//   kattis   the problem package format's: status 42 valid, 43 invalid, the
//            fault as one line on standard error
//   testlib  as Polygon runs a validator: status 0 valid, 3 invalid (testlib's
//            own), "FAIL " and the fault as one line on standard error; the
//            arguments Polygon adds, --testset NAME and --group NAME, are
//            taken and change nothing
//
// FLAGS are "key value" pairs that tighten the task's bounds for one test
// group (testdata.yaml's input_validator_flags).  An unknown or repeated key,
// a missing value or one outside the key's range, and bounds that no input
// can keep, are the validator's own failure: "PROGRAM: what is wrong" on
// standard error, status 2, in either protocol, the input unread.  A
// valid input gets no output.  Every line written ends in LF alone, as the
// contest systems read their channels.
// C++17, for the single-file validators.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "cli.h"
#include "strict.h"

namespace validator {

// One flag: "key value", the value a whole number from least to most.
struct Flag {
  const char* key;     // "max_rows"
  std::int64_t least;  // the smallest value it takes
  std::int64_t most;   // the largest
  std::int64_t* into;  // the bound it sets
};

// One task's validator.
struct Task {
  std::vector<Flag> flags;                // its flags, each into the bounds that check reads
  std::function<std::string()> conflict;  // once the flags are read: why no input keeps the bounds, or empty
  std::function<void(Strict&)> check;     // reads a whole input; its first fault is left in Strict::fault
};

// The flags in args (every one a key or its value) read into the task's
// bounds; what is wrong with them, or empty.
std::string read_flags(const Task& task, const std::vector<const char*>& args);

// The fault of the input in file by the task's check, empty when it is
// valid.  The bounds are those the task's flags hold now.
std::string fault_of(const Task& task, std::FILE* file);

// The command line "PROGRAM --validator NAME ARGS...": the check of standard
// input; for a missing or unknown NAME usage_error(program)'s status, 2.
int run_named(const Task& task, const Program& program, int argc, char** argv);

}  // namespace validator
