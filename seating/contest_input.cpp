/*
 * Checks one contest input strictly, token by token, against bounds that flags may tighten. The
 * size line comes first, because its rows and columns fix how many persons the records may name.
 * The records then fill an Instance, and once the whole text has passed, the enemy lists are
 * completed and measured again, since a list short enough as written can grow past the limit.
 */
#include "contest_input.h"

#include <string>

namespace {

using validator::Strict;

std::string person_enemy(std::int64_t p) { return "person " + std::to_string(p) + "'s enemy"; }

// The records of one instance, read into instance: line 1 has set its
// rows and columns.
void read_records(Strict& in, const InstanceBounds& bounds, std::int64_t records, Instance& instance) {
  std::int64_t persons = cells(instance);
  // Persons count from 1, so slot 0 stays unused and the largest grid still fits.
  bool recorded[Mmax * Nmax + 1] = {};  // recorded[p]: p's record has been read
  for (std::int64_t r = 0; r < records && validator::sound(in); ++r) {
    std::int64_t p = validator::number(in, "a person", 1, persons);
    if (recorded[p]) validator::refuse(in, "a person", "a person without a record yet", std::to_string(p) + " again");
    recorded[p] = true;
    validator::space(in);
    // No list can name more than everyone else: on a 2 x 3 grid the count is at most 5, even where
    // max_enemies is 20.
    std::int64_t count = validator::number(in, "the number of person " + std::to_string(p) + "'s enemies", 0,
                                           std::min(bounds.max_enemies, persons - 1));
    // Fresh for each record, so two persons may list the same enemy, but one list may not repeat
    // it.
    bool listed[Mmax * Nmax + 1] = {};  // listed[q]: p's list names q
    i16* list = instance.enemies[p];
    list[0] = static_cast<i16>(count);
    for (std::int64_t s = 1; s <= count && validator::sound(in); ++s) {
      validator::space(in);
      std::int64_t q = validator::number(in, person_enemy(p), 1, persons);
      if (q == p) validator::refuse(in, person_enemy(p), "another person than " + std::to_string(p), std::to_string(q));
      if (listed[q])
        validator::refuse(in, person_enemy(p), "an enemy not yet in the list", std::to_string(q) + " again");
      listed[q] = true;
      list[s] = static_cast<i16>(q);
    }
    validator::line_end(in);
  }
}

void check_instance(Strict& in, const InstanceBounds& bounds) {
  Instance instance;
  instance.rows = static_cast<i16>(validator::number(in, "the rows", bounds.min_rows, bounds.max_rows));
  validator::space(in);
  instance.cols = static_cast<i16>(validator::number(in, "the columns", bounds.min_cols, bounds.max_cols));
  validator::space(in);
  std::int64_t records = validator::number(in, "the number of records", 0, cells(instance));
  validator::line_end(in);
  read_records(in, bounds, records, instance);
  validator::end(in);
  // Completion needs every list whole, so an input already refused stops here.
  if (!validator::sound(in)) return;
  Limits limits{contest_limits.rows, contest_limits.cols, static_cast<int>(bounds.max_enemies)};
  // With max_enemies 2, let person 5 list one enemy and persons 2 and 3 both list 5: the count
  // goes 1, 2, 3 and person 5 is refused. A pair listed by both counts twice for the
  // higher-numbered one.
  Overfull overfull = complete(instance, limits);
  if (overfull.person != 0)
    validator::refuse(in, "person " + std::to_string(overfull.person) + "'s completed list holds " +
                              std::to_string(overfull.enemies) +
                              " enemies (their own and each lower-numbered person who lists them), at most " +
                              std::to_string(bounds.max_enemies));
}

// Why no instance keeps the bounds, or empty.
std::string bounds_conflict(const InstanceBounds& bounds) {
  // Each flag's own range admits crossed pairs such as min_rows 3 with max_rows 2.
  if (bounds.min_rows > bounds.max_rows)
    return "min_rows " + std::to_string(bounds.min_rows) + " is above max_rows " + std::to_string(bounds.max_rows);
  if (bounds.min_cols > bounds.max_cols)
    return "min_cols " + std::to_string(bounds.min_cols) + " is above max_cols " + std::to_string(bounds.max_cols);
  return "";
}

}  // namespace

// The task keeps pointers and references into bounds, so bounds must outlive it.
validator::Task instance_validator(InstanceBounds& bounds) {
  return {{{"min_rows", 1, contest_limits.rows, &bounds.min_rows},
           {"max_rows", 1, contest_limits.rows, &bounds.max_rows},
           {"min_cols", 1, contest_limits.cols, &bounds.min_cols},
           {"max_cols", 1, contest_limits.cols, &bounds.max_cols},
           {"max_enemies", 0, contest_limits.enemies, &bounds.max_enemies}},
          [&bounds] { return bounds_conflict(bounds); },
          [&bounds](Strict& in) { check_instance(in, bounds); }};
}

int run_instance_validator(const Program& program, int argc, char** argv) {
  InstanceBounds bounds;
  return validator::run_named(instance_validator(bounds), program, argc, argv);
}
