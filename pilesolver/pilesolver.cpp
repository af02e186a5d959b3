// Finds the shortest answer to a three-pile problem, or the shortest it can
// within a time budget, and writes it as an answer file that pilejudge reads.
// Standard error gets one line saying what was proven, and while a long
// search runs, when it is a terminal, a line of progress rewritten in place.
//
//   pilesolver [--budget SECONDS] [--nodes N] [--reference] [--answer FILE] PROBLEM
#include "pilesolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

#include "cli.h"
#include "pilefiles.h"
#include "search.h"
#include "textio.h"

namespace {

using i16 = std::int16_t;
using u64 = std::uint64_t;
using pilesearch::Answer, pilesearch::Piles, pilesearch::Progress, pilesearch::solve;

constexpr std::uint64_t largest_budget = 1000000;  // seconds; beyond this a typing slip is more likely than intent
constexpr u64 largest_nodes = 1000000000000000000;  // 10^18, centuries of search
constexpr u64 no_node_limit = UINT64_MAX;
constexpr double progress_from = 1;       // seconds into the search before progress is shown
constexpr double progress_every = 0.1;    // seconds between two progress lines

// The name that --version prints and the --help text (cli.h).
const Program program{"pilesolver",
    "usage: pilesolver [--budget SECONDS] [--nodes N] [--reference] [--answer FILE] PROBLEM\n"
    "\n"
    "Reads the three amounts of the pile problem file PROBLEM (a fourth number,\n"
    "the reference count, is read but not used) and writes to standard output\n"
    "the shortest answer it finds, as an answer file for pilejudge: the count,\n"
    "then one move \"source target\" per line.  One line on standard error says\n"
    "whether the count is proven shortest, or which shorter counts are ruled out.\n"
    "\n"
    "  --budget SECONDS  time for the search (default 1, or none with --nodes)\n"
    "  --nodes N         at most N states visited: the same run on every machine\n"
    "  --reference       write the problem with the count found as its\n"
    "                    reference count instead of the answer\n"
    "  --answer FILE     write the answer to FILE instead of standard output\n"
    "  --help, -h        this text, when it is the only argument\n"
    "  --version         the version, when it is the only argument\n"
    "\n"
    "Exit status 0; 2 for a bad command line or problem file, with a message on\n"
    "standard error and nothing on standard output; 1 when standard output\n"
    "or the answer file cannot be written.\n"
    "See man pilesolver.\n"};

struct Options {
  double budget;        // seconds the search may take; below 0 until --budget
  u64 nodes;            // states the search may visit
  bool reference;       // write the problem with the count, not the answer
  const char* answer;   // path to write the answer to instead of standard output, or null
  const char* problem;  // path of the problem file
};

// The progress line on standard error, when that is a terminal.
double shown_budget;  // seconds, infinity for none
u64 shown_nodes;      // the node budget, no_node_limit for none
double show_next;     // seconds into the search of the next line
int shown_width;      // characters of the line on the terminal, 0 for none

// "pilesolver: line" on standard error; the status to end with, 2.
int fail(const std::string& line) { return tell(program, line, 2); }

// 0 when everything written to standard output got there; otherwise a line
// on standard error and 1.
int flushed(std::FILE* f) {
  std::fflush(f);
  if (!std::ferror(f)) return 0;
  fail("standard output cannot be written");
  return 1;
}

// Parses the command line into options; 0 to go on, -1 after --help or
// --version were written, otherwise the status to end with, after a message.
int parse(int argc, char** argv, Options& o) {
  o = {-1, no_node_limit, false, nullptr, nullptr};
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) {
    print_asked(program, asked);
    return -1;
  }
  const std::vector<Option> options = {
      decimal("--budget", largest_budget, o.budget, "a number of seconds",
              "not a number of seconds from 0 to " + std::to_string(largest_budget)),
      whole("--nodes", 0, largest_nodes, o.nodes, "a number of states"),
      flag("--reference", o.reference),
      path("--answer", o.answer, "a file"),
  };
  CommandLine line = read_command_line(argc, argv, options, {1, true, true});  // the problem; "-" alone is a path
  if (line.refusal.wrong != Wrong::nothing) return tell_refusal(program, line.refusal);
  if (line.operands.size() != 1) return usage_error(program);
  o.problem = line.operands[0];
  // A node budget alone makes the run the same on every machine: no clock.
  if (o.budget < 0) o.budget = o.nodes == no_node_limit ? default_budget_seconds : INFINITY;
  return 0;
}

std::string moves(long count) { return std::to_string(count) + (count == 1 ? " move" : " moves"); }

// The search's progress on one line, from progress_from seconds on, written
// over the last one.
void show(const Progress& p) {
  if (p.seconds < std::max(show_next, progress_from)) return;
  show_next = p.seconds + progress_every;
  char line[200];
  int n = std::snprintf(line, sizeof line, "pilesolver: %.1f s", p.seconds);
  if (std::isfinite(shown_budget)) n += std::snprintf(line + n, sizeof line - n, " of %g s", shown_budget);
  if (shown_nodes != no_node_limit)
    n += std::snprintf(line + n, sizeof line - n, ", %llu of %llu nodes", static_cast<unsigned long long>(p.nodes),
                       static_cast<unsigned long long>(shown_nodes));
  n += std::snprintf(line + n, sizeof line - n, ": %zu moves found, none shorter than %d", p.found, p.bound);
  std::fprintf(stderr, "\r%s%*s", line, std::max(0, shown_width - n), "");
  shown_width = std::max(shown_width, n);
}

// Blanks the progress line, if there is one, and leaves the cursor at its start.
void erase_progress() {
  if (shown_width) std::fprintf(stderr, "\r%*s\r", shown_width, "");
  shown_width = 0;
}

}  // namespace

int pilesolver_main(int argc, char** argv) {
  ignore_closed_pipe();  // an answer that cannot be written ends with status 1, like a full disk
  Options o;
  if (int status = parse(argc, argv, o)) return status < 0 ? flushed(stdout) : status;

  In problem{};
  if (!open(problem, o.problem)) return fail(std::string(o.problem) + " cannot be read");
  std::variant<Piles, std::string> amounts = pilefiles::read_amounts(problem);
  i16 reference = 0;  // read like the judge reads it, but the search has no use for it
  read(problem, reference);
  close(problem);
  if (const std::string* refusal = std::get_if<std::string>(&amounts))
    return fail(std::string(o.problem) + ": " + *refusal);
  const Piles& piles = std::get<Piles>(amounts);

  // Created before the search, so that a path that cannot be written costs
  // no search time.
  std::FILE* answer_file = o.answer ? create(o.answer) : nullptr;
  if (o.answer && !answer_file) {
    fail(std::string(o.answer) + " cannot be written");
    return 1;
  }

  shown_budget = o.budget;
  shown_nodes = o.nodes;
  show_next = 0;
  shown_width = 0;
  Answer answer = solve(piles, {o.budget, o.nodes}, isatty(STDERR_FILENO) ? show : nullptr);
  erase_progress();
  long count = static_cast<long>(answer.moves.size());
  // The answer file first: when it fails, standard output gets nothing.
  if (answer_file) {
    pilefiles::write_answer(answer_file, answer);
    if (!closed(answer_file)) {
      fail(std::string(o.answer) + " cannot be written");
      return 1;
    }
  }
  if (o.reference)
    pilefiles::write_problem(out, piles, answer.moves.size());
  else if (!o.answer)
    pilefiles::write_answer(out, answer);
  if (int status = flushed(out)) return status;
  if (answer.bound == count)
    put(stderr, ("shortest: " + moves(count) + "\n").c_str());
  else
    put(stderr, (moves(count) + "; none shorter than " + std::to_string(answer.bound) + " exists\n").c_str());
  return 0;
}
