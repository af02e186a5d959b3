/*
 * Passes the amounts from standard input through the search and prints the moves, or reports a
 * refusal on standard error and skips the search.
 */
#include "pile_submission.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>

#include "pilefiles.h"
#include "pilesolver.h"
#include "search.h"
#include "textio.h"

int pilesolver_submission_main() {
  In in;
  open_stdin(in);
  std::variant<pilesearch::Piles, std::string> amounts = pilefiles::read_amounts(in);
  close(in);
  if (const std::string* refusal = std::get_if<std::string>(&amounts)) {
    put(stderr, ("standard input: " + *refusal + "\n").c_str(), LineEnd::lf);
    return 0;
  }
  // UINT64_MAX sets no node limit, so the time budget bounds the search.
  pilesearch::Answer answer =
      pilesearch::solve(std::get<pilesearch::Piles>(amounts), {default_budget_seconds, UINT64_MAX});
  put(out, pilefiles::answer_text(answer).c_str(), LineEnd::lf);
  std::fflush(out);
  return 0;
}
