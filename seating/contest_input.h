// The seating task's contest input, as a test of a contest package holds
// it, and its validator (validator.h).  The input is the instance file that
// both seating programs read, in one layout, strictly (strict.h):
//
//   M N K              the rows, the columns, the records that follow
//   p c e1 ... ec      K lines, one record each: person p and the c
//                      enemies p lists (the line "p 0" for none)
//
// within the limits of both programs, the tighter of each (contest_limits):
// M and N from 1, K from 0 to M*N, each person from 1 to M*N with at most
// one record, in any order, no one among their own enemies and no enemy
// twice in a list, every enemy from 1 to M*N, and every completed list
// (complete(), as the programs make it) within the limit.  A pair may be
// listed by one of the two or by both.
#pragma once

#include <algorithm>
#include <cstdint>

#include "cli.h"
#include "judge_limits.h"
#include "seating.h"
#include "solver_limits.h"
#include "validator.h"

// The instances both seating programs take.
constexpr Limits contest_limits{std::min(judge_limits.rows, solver_limits.rows),
                                std::min(judge_limits.cols, solver_limits.cols),
                                std::min(judge_limits.enemies, solver_limits.enemies)};

// The bounds the inputs of one test group keep: the contest's, or tighter
// ones set by the validator's flags of the same names.
struct InstanceBounds {
  std::int64_t min_rows = 1;                          // M at least this
  std::int64_t max_rows = contest_limits.rows;        // M at most this
  std::int64_t min_cols = 1;                          // N at least this
  std::int64_t max_cols = contest_limits.cols;        // N at most this
  std::int64_t max_enemies = contest_limits.enemies;  // every list, completed too, at most this long
};

// The seating task's validator; its flags set bounds, which its check reads.
validator::Task instance_validator(InstanceBounds& bounds);

// "PROGRAM --validator NAME [FLAGS...] < INPUT" for the seating task.
int run_instance_validator(const Program& program, int argc, char** argv);
