/*
 * Checks a line of three amounts against bounds that flags can tighten. pile_validator ties the
 * flags, the conflict test and the input check to one PileBounds, and run_pile_validator hands
 * that task to validator::run_named. The flags must be stored before either check reads the
 * bounds.
 */
#include "contest_input.h"

#include <algorithm>
#include <string>

namespace pilejudge {
namespace {

using validator::Strict;

void check_piles(Strict& in, const PileBounds& bounds) {
  // Each amount leaves at least 1 to each of the other two.
  std::int64_t most = std::min(bounds.max_amount, bounds.max_total - 2);
  // Three amounts of 2147483645 add up to 6442450935, more than 32 bits hold.
  std::int64_t total = 0;
  for (int pile = 1; pile <= 3; ++pile) {
    if (pile > 1) validator::space(in);
    total += validator::number(in, "pile " + std::to_string(pile), 1, most);
  }
  if (validator::sound(in) && (total < bounds.min_total || total > bounds.max_total))
    validator::refuse(in, "line 1: the amounts add up to " + std::to_string(total) + ", expected a total from " +
                              std::to_string(bounds.min_total) + " to " + std::to_string(bounds.max_total));
  validator::line_end(in);
  validator::end(in);
}

std::string pile_bounds_conflict(const PileBounds& bounds) {
  if (bounds.min_total > bounds.max_total)
    return "min_total " + std::to_string(bounds.min_total) + " is above max_total " + std::to_string(bounds.max_total);
  // With max_amount 5 three piles reach 15 at most, so a min_total of 16 is refused.
  if (bounds.min_total > 3 * bounds.max_amount)
    return "min_total " + std::to_string(bounds.min_total) + " is above three times max_amount " +
           std::to_string(bounds.max_amount);
  return "";
}

}  // namespace

// The task keeps pointers into bounds and captures it by reference, so bounds must outlive it.
validator::Task pile_validator(PileBounds& bounds) {
  return {{{"max_amount", 1, most_total - 2, &bounds.max_amount},
           {"min_total", 3, most_total, &bounds.min_total},
           {"max_total", 3, most_total, &bounds.max_total}},
          [&bounds] { return pile_bounds_conflict(bounds); },
          [&bounds](Strict& in) { check_piles(in, bounds); }};
}

int run_pile_validator(const Program& judge_program, int argc, char** argv) {
  PileBounds bounds;
  return validator::run_named(pile_validator(bounds), judge_program, argc, argv);
}

}  // namespace pilejudge
