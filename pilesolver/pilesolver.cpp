// Finds the shortest answer to a three-pile problem, or the shortest it can
// within a time budget, and writes it as an answer file that pilejudge reads.
// Standard error gets one line saying what was proven.
//
//   pilesolver [--budget SECONDS] [--reference] PROBLEM
#include "pilesolver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli.h"
#include "search.h"
#include "textio.h"

namespace {

using i16 = std::int16_t;
using i32 = std::int32_t;
using pilesearch::Answer, pilesearch::Move, pilesearch::Piles, pilesearch::solve;

constexpr double default_budget = 1.0;  // seconds
constexpr double largest_budget = 1e6;  // seconds; beyond this a typing slip is more likely than intent

const char usage[] = "usage: pilesolver [--budget SECONDS] [--reference] PROBLEM\n";

const char help[] =
    "usage: pilesolver [--budget SECONDS] [--reference] PROBLEM\n"
    "\n"
    "Reads the three amounts of the pile problem file PROBLEM (a fourth number,\n"
    "the reference count, is read but not used) and writes to standard output\n"
    "the shortest answer it finds, as an answer file for pilejudge: the count,\n"
    "then one move \"source target\" per line.  One line on standard error says\n"
    "whether the count is proven shortest, or which shorter counts are ruled out.\n"
    "\n"
    "  --budget SECONDS  time for the search (default 1)\n"
    "  --reference       write the problem with the count found as its\n"
    "                    reference count instead of the answer\n"
    "  --help, -h        this text\n"
    "  --version         the version\n"
    "\n"
    "Exit status 0; 2 for a bad command line or problem file, with a message on\n"
    "standard error and nothing on standard output; 1 when standard output\n"
    "cannot be written.\n"
    "See man pilesolver.\n";

struct Options {
  double budget;        // seconds the search may take
  bool reference;       // write the problem with the count, not the answer
  const char* problem;  // path of the problem file
};

// A line on standard error; the status to end with.
int fail(const std::string& line) {
  std::fprintf(stderr, "pilesolver: %s\n", line.c_str());
  return 2;
}

// A plain decimal number of seconds: digits, then optionally a point and
// digits ("2", "0.5"); no sign, space, exponent or other base.
bool seconds(const char* text, double& value) {
  const char* c = text;
  auto digits = [&c] {
    const char* start = c;
    while (*c >= '0' && *c <= '9') ++c;
    return c > start;
  };
  if (!digits()) return false;
  if (*c == '.') {
    ++c;
    if (!digits()) return false;
  }
  if (*c) return false;
  value = std::strtod(text, nullptr);
  return value <= largest_budget;
}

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
  o = {default_budget, false, nullptr};
  bool options = true;  // "--" ends them
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    if (options && std::strcmp(arg, "--") == 0) {
      options = false;
    } else if (options && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      std::fputs(help, stdout);
      return -1;
    } else if (options && std::strcmp(arg, "--version") == 0) {
      std::fputs("pilesolver " PROGRAM_VERSION "\n", stdout);
      return -1;
    } else if (options && std::strcmp(arg, "--reference") == 0) {
      o.reference = true;
    } else if (options && (std::strcmp(arg, "--budget") == 0 || std::strncmp(arg, "--budget=", 9) == 0)) {
      const char* value = arg[8] == '=' ? arg + 9 : k + 1 < argc ? argv[++k] : nullptr;
      if (!value) return fail("--budget needs a number of seconds");
      if (!seconds(value, o.budget))
        return fail("--budget " + std::string(value) + ": not a number of seconds from 0 to 1000000");
    } else if (options && arg[0] == '-' && arg[1] != 0) {
      std::fputs(usage, stderr);
      return 2;
    } else if (!o.problem) {
      o.problem = arg;
    } else {
      std::fputs(usage, stderr);
      return 2;
    }
  }
  if (!o.problem) {
    std::fputs(usage, stderr);
    return 2;
  }
  return 0;
}

std::string moves(long count) { return std::to_string(count) + (count == 1 ? " move" : " moves"); }

void write_answer(const Answer& answer) {
  put(out, static_cast<i32>(answer.moves.size()));
  put(out, "\n");
  for (const Move& m : answer.moves) {
    put(out, m.source);
    put(out, " ");
    put(out, m.target);
    put(out, "\n");
  }
}

// The layout of the shipped problem files: the amounts on one line, the
// reference count on the next.
void write_problem(const i32 (&a)[3], long count) {
  for (int k = 0; k < 3; ++k) {
    put(out, a[k]);
    put(out, k < 2 ? " " : "\n");
  }
  put(out, static_cast<i32>(count));
  put(out, "\n");
}

}  // namespace

int pilesolver_main(int argc, char** argv) {
  ignore_closed_pipe();  // an answer that cannot be written ends with status 1, like a full disk
  Options o;
  if (int status = parse(argc, argv, o)) return status < 0 ? flushed(stdout) : status;

  In problem{};
  if (!open(problem, o.problem)) return fail(std::string(o.problem) + " cannot be read");
  // As in pilejudge: a value that cannot be read is 0.
  i32 a[3] = {0, 0, 0};
  i16 reference = 0;  // read like the judge reads it, but the search has no use for it
  for (i32& v : a) read(problem, v);
  read(problem, reference);
  close(problem);
  std::int64_t total = 0;
  for (int k = 0; k < 3; ++k) {
    if (a[k] < 0)
      return fail(std::string(o.problem) + ": pile " + std::to_string(k + 1) + " holds " + std::to_string(a[k]) +
                  ", less than 0");
    total += a[k];
  }
  if (total > INT32_MAX)
    return fail(std::string(o.problem) + ": the amounts add up to " + std::to_string(total) + ", more than " +
                std::to_string(INT32_MAX));

  Piles piles{static_cast<std::uint32_t>(a[0]), static_cast<std::uint32_t>(a[1]), static_cast<std::uint32_t>(a[2])};
  Answer answer = solve(piles, o.budget);
  long count = static_cast<long>(answer.moves.size());
  if (o.reference)
    write_problem(a, count);
  else
    write_answer(answer);
  if (int status = flushed(out)) return status;
  if (answer.bound == count)
    std::fprintf(stderr, "shortest: %s\n", moves(count).c_str());
  else
    std::fprintf(stderr, "%s; none shorter than %d exists\n", moves(count).c_str(), answer.bound);
  return 0;
}
