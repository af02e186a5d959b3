// Judges an answer to the three-pile task.  The problem file holds the three
// starting amounts and a reference move count, the answer file a move count
// and the moves.  The program echoes what it read, replays the moves and
// prints the first illegal one, "no pile is empty" when the moves leave all
// three piles non-empty, or "O.K.!" and a score from 0 to 10.
//
//   pilejudge [--status] [--] PROBLEM ANSWER
//   pilejudge --checker PROTOCOL ARGS...
#include "pilejudge.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "cli.h"
#include "textio.h"

namespace pilejudge {

i32 a[4];
i16 max;
i16 n;
i16 x[maxN];
i16 y[maxN];
i16 i;

void reset() {
  for (i32& amount : a) amount = 0;
  for (i16& pile : x) pile = 0;
  for (i16& pile : y) pile = 0;
  max = n = i = 0;
}

namespace {

using u32 = std::uint32_t;

// Amounts wrap around in 32 bits; unsigned arithmetic keeps that defined.
i32 wrap(u32 v) { return static_cast<i32>(v); }

void line(const char* s) {
  put(out, s);
  endl(out);
}

// Echoes the path, then the amounts and the reference count.  False when the
// file does not open; then nothing but the path has been written.  whole:
// whether all four numbers were read.
bool problem(const char* path, bool& whole) {
  line(path);
  In fin;
  if (!open(fin, path)) return false;
  // Unread values stay 0: every read after a failed one fails too, so the
  // last read tells whether all four succeeded.
  read(fin, a[1]);
  read(fin, a[2]);
  read(fin, a[3]);
  whole = read(fin, max);
  put(out, a[1]);
  put(out, " ");
  put(out, a[2]);
  put(out, " ");
  put(out, a[3]);
  put(out, " ");
  put(out, max);
  endl(out);
  close(fin);
  return true;
}

// Reads the count and every move before any is replayed, so a short answer
// is reported even when an earlier move is illegal; echoes the counts.
// False when the answer ends before its last move.
bool moves(In& f) {
  // An answer without a readable count holds nothing: it is too short, not
  // an answer of 0 moves.
  bool whole = read(f, n);
  put(out, "prep=");
  put(out, max);
  put(out, " n=");
  put(out, n);
  endl(out);
  for (i = 0; whole && i < n; ++i) {
    read(f, x[i]);
    whole = read(f, y[i]);
  }
  return whole;
}

void missing(const char* path) {
  put(out, path);
  put(out, " does not exist\n");
}

void too_short(const char* path) {
  put(out, path);
  put(out, " is too short\n");
}

bool refuse(const char* before, i32 k, const char* after) {
  put(out, before);
  put(out, k);
  put(out, after);
  return false;
}

// Replays the moves in order; false after a message at the first refused one.
bool replay() {
  for (i = 0; i < n; ++i) {
    i16 p = x[i], q = y[i];
    i32 k = i + 1;
    if (p < 1 || p > 3 || q < 1 || q > 3) {
      put(out, "not in the range\n");
      return false;
    }
    if (p == q) return refuse("move: ", k, " not possible to do\n");
    // The wrapped difference, not a[p] < a[q]: they differ only when the
    // amounts are so far apart that the difference leaves 32 bits.
    i32 rest = wrap(static_cast<u32>(a[p]) - static_cast<u32>(a[q]));
    if (rest < 0) return refuse("move ", k, " is not possible to do\n");
    a[p] = rest;
    if (a[p] == 0 && i < n - 1) return refuse("move ", k, " is too early finishing\n");
    a[q] = wrap(2u * static_cast<u32>(a[q]));
  }
  return true;
}

// 10 up to the reference count, then 5/max less per extra move, cut to a
// whole number, down to 0 at three times the reference count.  The triple is
// taken in full width: it never wraps, so a negative max never reaches the
// division and no score leaves 0..10.
i32 score() {
  if (n <= max) return 10;
  if (3 * max >= n) return (15 * max - 5 * n) / max;  // here max >= 1
  return 0;
}

// The verdict on moves that all passed the replay: "O.K.!" and the score when
// a pile is empty, which a problem with an empty pile is after 0 moves too;
// otherwise the answer does not solve the problem.  True when solved.
bool finish() {
  if (a[1] != 0 && a[2] != 0 && a[3] != 0) {
    line("no pile is empty");
    return false;
  }
  line("O.K.!");
  put(out, "result = ");
  put(out, score());
  endl(out);
  return true;
}

// How a run of the default mode ends, and the status --status gives it.
enum End { solved = 0, fault = 1, unopened = 2 };

// The default mode: the echo and the verdict on standard output.
End judge_paths(const char* problem_path, const char* answer_path) {
  bool whole = false;  // unread values count as 0 here
  if (!problem(problem_path, whole)) return unopened;
  line(answer_path);
  In f;
  if (!open(f, answer_path)) {
    missing(answer_path);
    return unopened;
  }
  bool read_all = moves(f);
  close(f);
  if (!read_all) {
    too_short(answer_path);
    return fault;
  }
  return replay() && finish() ? solved : fault;
}

// What a checker run finds in one answer.
enum class Found { too_short, refused, unsolved, solved };

// The verdict text as one line: a solved answer's two lines joined by a space.
std::string one_line(const std::string& text) {
  std::string joined;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    if (!joined.empty()) joined += ' ';
    joined += text.substr(at, end - at);
    at = end + 2;
  }
  return joined;
}

// Judges the answer in f (named name in messages) on the amounts in a, by
// the default mode's steps with their output caught; message gets the
// verdict line.
Found judged(In& f, const char* name, std::string& message) {
  std::string text;
  bool passed = false;
  checker::captured([&] { passed = moves(f); }, text);  // the echo of the counts is dropped
  if (!passed) {
    checker::captured([&] { too_short(name); }, text);
    message = checker::first_line(text);
    return Found::too_short;
  }
  checker::captured([&] { passed = replay(); }, text);
  if (!passed) {
    message = checker::first_line(text);
    return Found::refused;
  }
  checker::captured([&] { passed = finish(); }, text);
  message = one_line(text);
  return passed ? Found::solved : Found::unsolved;
}

// The moves an answer of count n makes: a count of 0 or less makes none.
int made(i16 count) { return count < 0 ? 0 : count; }

checker::Verdict verdict(checker::Outcome outcome, int points, const std::string& message) {
  return {outcome, points, message};
}

checker::Verdict failure(const std::string& message) { return verdict(checker::Outcome::failure, 0, message); }

// The name that --version prints and the --help text (cli.h); its first
// line is the usage message of a refused command line.
const Program program{"pilejudge",
                      "usage: pilejudge [--status] [--] PROBLEM ANSWER | --checker PROTOCOL ARGS...\n"
                      "Judges an answer to the three-pile task.  Echoes PROBLEM (three amounts and\n"
                      "a reference move count) and ANSWER (a move count, then a source and a target\n"
                      "pile per move), replays the moves and prints the first illegal one, \"no pile\n"
                      "is empty\" when the moves leave every pile non-empty, or \"O.K.!\" and a score\n"
                      "from 0 to 10, to standard output.  Reads no standard input and writes no\n"
                      "file; with another number of paths than two it prints nothing.  Exit status 0.\n"
                      "  --status     the exit status tells the verdict: 0 solved, 1 a fault or not\n"
                      "               solved, 2 PROBLEM or ANSWER does not open, or bad usage\n"
                      "  --           what follows are paths, even when they begin with \"--\"\n"
                      "  pilejudge --checker testlib INPUT OUTPUT ANSWER [REPORT [-appes]]\n"
                      "  pilejudge --checker kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < OUTPUT\n"
                      "  pilejudge --checker cms INPUT ANSWER OUTPUT\n"
                      "               judges OUTPUT for a contest system against the jury's ANSWER\n"
                      "               and the problem INPUT, in that system's terms: exit status\n"
                      "               testlib 0 accepted, 1 wrong, 2 not in the format, 3 judge\n"
                      "               failure, 7 partial; kattis 42 accepted (with the flag\n"
                      "               scoring a partial score too), 43 wrong, 1 judge failure; cms\n"
                      "               0 with the score on standard output, 1 judge failure\n"
                      "  pilejudge --help, -h   this text\n"
                      "  pilejudge --version    the version\n"
                      "An unknown argument beginning with \"--\", or --checker without one of these\n"
                      "protocols, is refused with status 2.\n"
                      "See man pilejudge.\n"};

const checker::Judge checker_judge{"pilejudge", 10, check};

}  // namespace

checker::Verdict check(const checker::Files& files) {
  using checker::Outcome;
  reset();
  std::string text, message;
  bool opened = false, whole = false;
  checker::captured([&] { opened = problem(files.input, whole); }, text);
  if (!opened) return failure(std::string(files.input) + " cannot be read");
  if (!whole) return failure(std::string(files.input) + " does not hold three amounts and a reference count");
  const i32 start[4] = {0, a[1], a[2], a[3]};
  const i16 reference = max;

  // The jury's answer must solve the problem, or nothing can be judged by it.
  In jury;
  if (!open(jury, files.answer)) {
    checker::captured([&] { missing(files.answer); }, text);
    return failure("jury answer: " + checker::first_line(text));
  }
  Found found = judged(jury, files.answer, message);
  close(jury);
  if (found != Found::solved) return failure("jury answer: " + message);
  const int shortest = made(n);

  // The contestant's answer, replayed from the start as a fresh run would.
  reset();
  for (int k = 1; k <= 3; ++k) a[k] = start[k];
  max = reference;
  switch (judged(files.contestant, files.output, message)) {
    case Found::too_short:
      return verdict(Outcome::presentation, 0, message);
    case Found::refused:
    case Found::unsolved:
      return verdict(Outcome::wrong, 0, message);
    case Found::solved:
      break;
  }
  if (made(n) < shortest)
    return failure("jury answer: " + std::to_string(shortest) + " moves, but " + std::string(files.output) +
                   " solves it in " + std::to_string(made(n)) + ": " + message);
  i32 points = score();
  if (points == checker_judge.full) return verdict(Outcome::accepted, points, message);
  if (points > 0) return verdict(Outcome::partial, points, message);
  return verdict(Outcome::wrong, 0, message);
}

}  // namespace pilejudge

int pilejudge_main(int argc, char** argv) {
  using namespace pilejudge;
  ignore_closed_pipe();
  if (argc > 1 && std::strcmp(argv[1], "--checker") == 0) return checker::run_named(checker_judge, program, argc, argv);
  if (Asked asked = asked_alone(argc, argv); asked != Asked::nothing) return print_asked(program, asked);
  // Before "--", an argument beginning with "--" is an option, wherever it
  // stands; every other argument is a path, as it always was.
  bool status = false;  // --status: the exit status tells the verdict
  CommandLine line = read_command_line(argc, argv, {flag("--status", status)}, {SIZE_MAX, true, false});  // "-x" a path
  if (line.refusal.wrong != Wrong::nothing) return tell_refusal(program, line.refusal);
  if (line.operands.size() != 2) return status ? usage_error(program) : 0;
  End end = judge_paths(line.operands[0], line.operands[1]);
  return status ? end : 0;
}
