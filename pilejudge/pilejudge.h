// pilejudge as a function, and the state it keeps.
//
// pilejudge_main is the whole program, which main.cpp calls: the problem
// file and the answer file as two paths, after the options; a lone --help,
// -h or --version is answered (cli.h); "--checker PROTOCOL ..." judges for a
// contest system (checker.h).  It returns the exit status.  The state below
// is static data that it expects as a fresh process finds it, all zero; a
// harness that runs the judge again in the same process calls reset() first.
#pragma once

#include <cstdint>

#include "checker.h"

int pilejudge_main(int argc, char** argv);

namespace pilejudge {

using i16 = std::int16_t;
using i32 = std::int32_t;

// Every count a 16-bit count can announce fits, so no answer is ever cut off.
constexpr i16 maxN = 32767;

extern i32 a[4];     // a[k]: amount of pile k, k = 1..3; a[0] is unused
extern i16 max;      // reference move count
extern i16 n;        // number of moves the answer announces
extern i16 x[maxN];  // x[i]: source pile of the move with index i
extern i16 y[maxN];  // y[i]: target pile of that move
extern i16 i;        // move index of both the reading and the replay

// Every field above back to zero.
void reset();

// The checker modes' judge: files.input is the problem file, files.answer
// the jury's answer, files.contestant the answer judged.  Full marks are 10.
checker::Verdict check(const checker::Files& files);

}  // namespace pilejudge
