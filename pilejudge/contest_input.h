// The pile task's contest input, as a test of a contest package holds it,
// and its validator (validator.h): the three starting amounts on one line,
// single spaces between them, strictly (strict.h), and no reference count,
// which the jury's answer gives.  Each amount is from 1 up, and the total
// fits 31 bits (at most 2147483647): every amount a replay reaches then
// lies between 0 and the total, which the judge's 32-bit arithmetic holds
// exactly.
#pragma once

#include <cstdint>

#include "cli.h"
#include "validator.h"

namespace pilejudge {

// The largest total the judge takes exactly.
constexpr std::int64_t most_total = 2147483647;

// The bounds the inputs of one test group keep: the contest's, or tighter
// ones set by the validator's flags of the same names.
struct PileBounds {
  std::int64_t max_amount = most_total - 2;  // each amount at most this
  std::int64_t min_total = 3;                // the total at least this
  std::int64_t max_total = most_total;       // the total at most this
};

// The pile task's validator; its flags set bounds, which its check reads.
validator::Task pile_validator(PileBounds& bounds);

// "PROGRAM --validator NAME [FLAGS...] < INPUT" for the pile task.
int run_pile_validator(const Program& judge_program, int argc, char** argv);

}  // namespace pilejudge
