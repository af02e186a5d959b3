// pilejudge as a function, and its judge as values.
//
// pilejudge_main is the whole program, which main.cpp calls: the problem
// file and the answer file as two paths, after the options; a lone --help,
// -h or --version is answered (cli.h); "--checker PROTOCOL ..." judges for a
// contest system (checker.h); "--validator PROTOCOL ..." validates a test
// input (contest_input.h).  It returns the exit status and keeps nothing
// from one call to the next.
//
// The judge in steps, each giving a value: read_problem and read_answer read
// the files, judge decides on what they read.  The default mode prints that
// value as the program always has, the checker modes tell it through check.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "checker.h"
#include "textio.h"

int pilejudge_main(int argc, char** argv);

namespace pilejudge {

using i16 = std::int16_t;
using i32 = std::int32_t;

// The amounts of the three piles: [k] for pile k = 1..3; [0] is unused.
using Piles = std::array<i32, 4>;

// A problem file as read.
struct Problem {
  bool opened = false;  // the file opened and could be read
  int numbers = 0;      // the numbers read of the four, up to the first that could not be; the others are 0
  Piles piles{};        // the starting amounts
  i16 reference = 0;    // the reference move count
};

// One move as read: the number of its source pile and of its target pile,
// whatever they are.
struct Move {
  i16 source = 0;
  i16 target = 0;
};

// An answer file as read.  Every count a 16-bit count can announce is read
// in full: up to 32767 moves.
struct Answer {
  i16 count = 0;            // the moves announced; 0 when there is no readable count
  std::vector<Move> moves;  // the moves read in full, in order: count of them unless too_short
  bool too_short = false;   // the answer ends before its count, or before its last move
};

// Opens path and reads the amounts and the reference count.
Problem read_problem(const char* path);
// Reads them from in, which is open; opened tells nothing.
Problem read_problem(In& in);
// Reads the count and then every move it announces (none for a count of 0
// or less) from in, which is open.
Answer read_answer(In& in);

// The first thing that refuses an answer; none when it solves the problem.
enum class Fault {
  none,            // every move passed and a pile is empty
  too_short,       // the answer ends early: no move is replayed
  not_in_range,    // a move names a pile outside 1..3
  same_piles,      // a move's source is its target
  source_smaller,  // the source holds less than the target
  too_early,       // a move before the last empties its source
  no_pile_empty,   // every move passed, and no pile is empty
};

// The judge's decision on one answer.
struct Judgement {
  Fault fault = Fault::none;  // what refuses the answer, or none
  i32 move = 0;               // the refused move's number, from 1 (not_in_range to too_early)
  i32 score = 0;              // for a solved answer: 0..10
};

// Judges answer on problem: a short answer first, then the replay's first
// refused move, then whether a pile is empty and the score.
Judgement judge(const Problem& problem, const Answer& answer);

// The checker modes' judge: files.input is the test input, files.answer
// the jury's answer, files.contestant the answer judged.  The test input
// holds the three amounts, and the reference count or not: without it the
// jury's answer, which must solve the problem, gives the reference count,
// its move count.  Full marks are 10; a solved answer gives its score, 0
// too, as a partial result.
checker::Verdict check(const checker::Files& files);

}  // namespace pilejudge
