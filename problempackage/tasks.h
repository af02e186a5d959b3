// The two tasks' own parts of their packages: the statements, built from
// the limits the generators give (those of the validators and judges), and
// the wrong submissions written by hand.  The generators add the tests and
// the single files the build writes.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "package.h"

namespace problempackage {

// The seating task's bounds, as its input validator keeps them.
struct SeatingLimits {
  int rows;     // M at most
  int cols;     // N at most
  int enemies;  // enemies of one person at most, both ways counted
};

// The seating statement: the task, the input and output, the limits.
std::vector<Section> seating_statement(const SeatingLimits& limits);

// Wrong answers: "not found" whatever the instance, wrong where a seating
// exists; the persons in the order of their numbers, row by row, wrong
// where none exists.
extern const Program seating_not_found;
extern const Program seating_in_order;

// The pile task's bounds and marks.
struct PileLimits {
  std::int64_t most_total;  // a + b + c at most
  int most_moves;           // the judge reads counts up to this
  int full;                 // a test's full marks, when scored
};

// The pile statement, with its scoring: the marks of a test scored, or the
// shortest answers accepted alone.
std::vector<Section> pile_statement(const PileLimits& limits, bool scored);

// Not accepted: no move, wrong on every test; and a pile emptied by the
// steps of Euclid's algorithm, in more moves than the shortest on most
// problems: a partial score where there are partial scores, else wrong.
extern const Program pile_no_moves;
extern const Program pile_euclid;

// The number of moves pile_euclid writes for the amounts (each from 1),
// by the same steps: a package holds it only where some test shows it
// short of the fewest.
std::int64_t pile_euclid_moves(std::int64_t a, std::int64_t b, std::int64_t c);

}  // namespace problempackage
