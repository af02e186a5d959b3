// pilejudge as a function, and the state it keeps.
//
// pilejudge_main is the whole program, which main.cpp calls: argv[1] names
// the problem file, argv[2] the answer; with any other number of arguments it
// writes nothing.  It returns 0.  The state below is static data that it
// expects as a fresh process finds it, all zero; a harness that runs the
// judge again in the same process zeroes it first.
#pragma once

#include <cstdint>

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

}  // namespace pilejudge
