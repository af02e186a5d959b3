// Judges an answer to the three-pile task.  The problem file holds the three
// starting amounts and a reference move count, the answer file a move count
// and the moves.  The program echoes what it read, replays the moves and
// prints the first illegal one, "no pile is empty" when the moves leave all
// three piles non-empty, or "O.K.!" and a score from 0 to 10.
//
//   pilejudge [--status] [--] PROBLEM ANSWER
//   pilejudge --checker PROTOCOL ARGS...
//   pilejudge --validator PROTOCOL [FLAGS...] < INPUT
#include "pilejudge.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "cli.h"
#include "contest_input.h"
#include "textio.h"

namespace pilejudge {

Problem read_problem(In& in) {
  Problem problem;
  // Unread values stay 0: every read after a failed one fails too.
  problem.numbers += read(in, problem.piles[1]);
  problem.numbers += read(in, problem.piles[2]);
  problem.numbers += read(in, problem.piles[3]);
  problem.numbers += read(in, problem.reference);
  return problem;
}

Problem read_problem(const char* path) {
  In file;
  if (!open(file, path)) return Problem{};
  Problem problem = read_problem(file);
  problem.opened = true;
  return problem;
}

Answer read_answer(In& in) {
  Answer answer;
  // An answer without a readable count holds nothing: it is too short, not
  // an answer of 0 moves.  Every move is read before any is replayed, so a
  // short answer is told even when an earlier move is illegal.  The moves
  // grow with what the file holds, not with the count it announces.
  bool whole = read(in, answer.count);
  for (int k = 0; whole && k < answer.count; ++k) {
    Move move;
    read(in, move.source);
    whole = read(in, move.target);
    if (whole) answer.moves.push_back(move);
  }
  answer.too_short = !whole;
  return answer;
}

namespace {

using u32 = std::uint32_t;

// Amounts wrap around in 32 bits; unsigned arithmetic keeps that defined.
i32 wrap(u32 v) { return static_cast<i32>(v); }

// The replay of an answer's moves, up to the first it refuses.
struct Replay {
  Fault fault = Fault::none;  // what refused that move; none when every move passed
  i32 move = 0;               // the number of the refused move, from 1
  Piles piles{};              // the amounts when the replay stopped
};

Replay first_refused_move(Piles piles, const std::vector<Move>& moves) {
  for (std::size_t k = 0; k < moves.size(); ++k) {
    i16 p = moves[k].source, q = moves[k].target;
    i32 number = static_cast<i32>(k) + 1;
    if (p < 1 || p > 3 || q < 1 || q > 3) return {Fault::not_in_range, number, piles};
    if (p == q) return {Fault::same_piles, number, piles};
    // The wrapped difference, not piles[p] < piles[q]: they differ only when
    // the amounts are so far apart that the difference leaves 32 bits.
    i32 rest = wrap(static_cast<u32>(piles[p]) - static_cast<u32>(piles[q]));
    if (rest < 0) return {Fault::source_smaller, number, piles};
    piles[p] = rest;
    if (rest == 0 && k + 1 < moves.size()) return {Fault::too_early, number, piles};
    piles[q] = wrap(2u * static_cast<u32>(piles[q]));
  }
  return {Fault::none, 0, piles};
}

// 10 up to the reference count, then 5/reference less per extra move, cut
// to a whole number, down to 0 at three times the reference count.  The
// triple is taken in full width: it never wraps, so a negative reference
// never reaches the division and no score leaves 0..10.
i32 score(i16 count, i16 reference) {
  if (count <= reference) return 10;
  if (3 * reference >= count) return (15 * reference - 5 * count) / reference;  // here reference >= 1
  return 0;
}

}  // namespace

Judgement judge(const Problem& problem, const Answer& answer) {
  if (answer.too_short) return {Fault::too_short, 0, 0};
  Replay replay = first_refused_move(problem.piles, answer.moves);
  if (replay.fault != Fault::none) return {replay.fault, replay.move, 0};
  // A problem with an empty pile is solved by 0 moves too.
  const Piles& after = replay.piles;
  if (after[1] != 0 && after[2] != 0 && after[3] != 0) return {Fault::no_pile_empty, 0, 0};
  return {Fault::none, 0, score(answer.count, problem.reference)};
}

namespace {

// The verdict's words, one line each, without the line end.
std::string missing_line(const char* path) { return std::string(path) + " does not exist"; }
std::string score_line(i32 points) { return "result = " + std::to_string(points); }

// The judgement's first line: the fault, with the answer's name when it is
// too short, or "O.K.!" for a solved answer, whose second line is its
// score_line.
std::string verdict_line(const Judgement& judgement, const char* answer_name) {
  std::string move = std::to_string(judgement.move);
  switch (judgement.fault) {
    case Fault::none:
      return "O.K.!";
    case Fault::too_short:
      return std::string(answer_name) + " is too short";
    case Fault::not_in_range:
      return "not in the range";
    case Fault::same_piles:
      return "move: " + move + " not possible to do";
    case Fault::source_smaller:
      return "move " + move + " is not possible to do";
    case Fault::too_early:
      return "move " + move + " is too early finishing";
    case Fault::no_pile_empty:
      return "no pile is empty";
  }
  return "";
}

// The default mode's output.

void put_line(const std::string& text) {
  put(out, text.c_str());
  endl(out);
}

// A line ended by LF alone, which put() writes as CR LF without flushing:
// the messages of a file that does not open, a short answer and a refused
// move have always been written so, the other lines with endl().
void put_unflushed_line(const std::string& text) { put(out, (text + "\n").c_str()); }

void print_problem(const Problem& problem) {
  put(out, problem.piles[1]);
  put(out, " ");
  put(out, problem.piles[2]);
  put(out, " ");
  put(out, problem.piles[3]);
  put(out, " ");
  put(out, problem.reference);
  endl(out);
}

void print_counts(const Problem& problem, const Answer& answer) {
  put(out, "prep=");
  put(out, problem.reference);
  put(out, " n=");
  put(out, answer.count);
  endl(out);
}

void print_judgement(const Judgement& judgement, const char* answer_path) {
  std::string line = verdict_line(judgement, answer_path);
  switch (judgement.fault) {
    case Fault::none:
      put_line(line);
      put_line(score_line(judgement.score));
      return;
    case Fault::no_pile_empty:
      put_line(line);
      return;
    default:
      put_unflushed_line(line);
  }
}

// How a run of the default mode ends, and the status --status gives it.
enum End { solved = 0, not_solved = 1, unopened = 2 };

// The default mode: the echo of each file after it is read, then the
// verdict, on standard output.  Each path is echoed before its file is
// opened, the problem whether or not the answer opens.
End judge_paths(const char* problem_path, const char* answer_path) {
  put_line(problem_path);
  Problem problem = read_problem(problem_path);
  if (!problem.opened) return unopened;
  print_problem(problem);
  put_line(answer_path);
  In file;
  if (!open(file, answer_path)) {
    put_unflushed_line(missing_line(answer_path));
    return unopened;
  }
  Answer answer = read_answer(file);
  close(file);
  print_counts(problem, answer);
  Judgement judgement = judge(problem, answer);
  print_judgement(judgement, answer_path);
  return judgement.fault == Fault::none ? solved : not_solved;
}

// The checker modes' messages.

// The judgement of an answer that was read in full, as one line: a solved
// answer's two lines joined by a space.
std::string message(const Judgement& judgement) {
  std::string line = verdict_line(judgement, checker::contestant_output);
  return judgement.fault == Fault::none ? line + " " + score_line(judgement.score) : line;
}

// What a short answer lacks, word being what stood where it ended: its
// count, or moves that it announces.  A count that was read leaves the
// answer short only when it is 1 or more.
std::string unread(const Answer& answer, const std::string& word) {
  if (answer.count <= 0) return checker::expected("a move count", 0, word);
  return checker::expected(checker::how_many(answer.count, "move"), static_cast<int>(answer.moves.size()), word);
}

// The moves an answer announcing count makes: a count of 0 or less makes none.
int made(i16 count) { return count < 0 ? 0 : count; }

checker::Verdict told(checker::Outcome outcome, int points, const std::string& text) { return {outcome, points, text}; }

checker::Verdict failure(const std::string& text) { return told(checker::Outcome::failure, 0, text); }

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
                      "  pilejudge --checker cms INPUT ANSWER OUTPUT [ARGS...]\n"
                      "               judges OUTPUT for a contest system against the jury's ANSWER\n"
                      "               and the problem INPUT, in that system's terms: exit status\n"
                      "               testlib 0 accepted, 1 wrong, 2 not in the format, 3 judge\n"
                      "               failure, 7 partial; kattis 42 accepted (with the flag\n"
                      "               scoring a partial score too), 43 wrong, 1 judge failure; cms\n"
                      "               0 with the score on standard output, 1 judge failure\n"
                      "  pilejudge --validator kattis|testlib [FLAGS...] < INPUT\n"
                      "               a contest package's input validator of the three amounts:\n"
                      "               kattis 42 valid, 43 invalid; testlib 0 valid, 3 invalid;\n"
                      "               2 bad flags (see the manual)\n"
                      "  pilejudge --help, -h   this text\n"
                      "  pilejudge --version    the version\n"
                      "An unknown argument beginning with \"--\", or --checker without one of these\n"
                      "protocols, is refused with status 2.\n"
                      "See man pilejudge.\n"};

const checker::Judge checker_judge{"pilejudge", 10, check};

}  // namespace

checker::Verdict check(const checker::Files& files) {
  using checker::Outcome;
  In input;
  if (!open(input, files.input)) return failure(std::string(checker::test_input) + " cannot be read");
  Problem problem = read_problem(input);
  // Three numbers and the end of the data: the amounts alone.  Anything but
  // three or four numbers is no test input of the task.
  std::string refused = refused_word(input);
  bool amounts_alone = problem.numbers == 3 && refused.empty();
  if (problem.numbers < 3 || (problem.numbers == 3 && !amounts_alone))
    return failure(checker::about(checker::test_input, checker::expected("3 or 4 numbers", problem.numbers, refused)));
  if (problem.numbers == 4 && look(input) >= 0)
    return failure(checker::about(checker::test_input, checker::expected("3 or 4 numbers", 4, word(input))));
  close(input);

  // The jury's answer must solve the problem, or nothing can be judged by
  // it.  Only its count is kept: its moves are gone before the contestant's
  // are read.
  int shortest = 0;  // the moves the jury's answer makes
  {
    In jury_file;
    if (!open(jury_file, files.answer)) return failure(std::string(checker::jury_answer) + " cannot be read");
    Answer jury = read_answer(jury_file);
    if (jury.too_short) return failure(checker::about(checker::jury_answer, unread(jury, refused_word(jury_file))));
    Judgement jury_judgement = judge(problem, jury);
    if (jury_judgement.fault != Fault::none)
      return failure(checker::about(checker::jury_answer, message(jury_judgement)));
    shortest = made(jury.count);
  }
  if (amounts_alone) problem.reference = static_cast<i16>(shortest);  // at most 32767, as every count

  Answer answer = read_answer(files.contestant);
  if (answer.too_short)
    return told(Outcome::presentation, 0,
                checker::about(checker::contestant_output, unread(answer, refused_word(files.contestant))));
  Judgement judgement = judge(problem, answer);
  std::string text = message(judgement);
  if (judgement.fault != Fault::none) return told(Outcome::wrong, 0, text);
  if (made(answer.count) < shortest)
    return failure(checker::about(checker::jury_answer, std::to_string(shortest) + " moves, but " +
                                                            checker::contestant_output + " solves it in " +
                                                            std::to_string(made(answer.count)) + ": " + text));
  i32 points = judgement.score;
  if (points == checker_judge.full) return told(Outcome::accepted, points, text);
  // A solved answer worth nothing is still solved: a partial result of 0,
  // which a scored problem accepts with the score 0.
  std::string worth = points > 0 ? text : "valid but worth 0 of " + std::to_string(checker_judge.full);
  return told(Outcome::partial, points, worth);
}

}  // namespace pilejudge

int pilejudge_main(int argc, char** argv) {
  using namespace pilejudge;
  ignore_closed_pipe();
  if (argc > 1 && std::strcmp(argv[1], "--checker") == 0) return checker::run_named(checker_judge, program, argc, argv);
  if (argc > 1 && std::strcmp(argv[1], "--validator") == 0) return run_pile_validator(program, argc, argv);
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
