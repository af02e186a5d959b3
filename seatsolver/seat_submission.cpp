/*
 * Passes one instance from standard input through the reader and the search to text on standard
 * output.
 */
#include "seat_submission.h"

#include <optional>
#include <variant>

#include "search.h"
#include "solver_limits.h"
#include "textio.h"

std::string submission_answer(const Instance& instance) {
  // first_seating() takes no argument and searches what this call set up, so the order matters.
  prepare(instance, 1);
  std::optional<Grid> seating = first_seating();
  return seating ? seating_text(instance, *seating) : "not found\n";
}

int seatsolver_submission_main() {
  In in;
  open_stdin(in);
  std::variant<Instance, Refusal> read = read_instance(in, "standard input", solver_limits);
  close(in);
  if (const Refusal* refusal = std::get_if<Refusal>(&read)) {
    put(stderr, (refusal->line + "\n").c_str(), LineEnd::lf);
    return 0;
  }
  // The refusal branch has returned, so read holds an Instance and std::get cannot throw.
  put(out, submission_answer(std::get<Instance>(read)).c_str(), LineEnd::lf);
  std::fflush(out);
  return 0;
}
