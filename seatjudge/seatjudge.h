// seatjudge as a function: the whole program, which main.cpp calls, and the
// seating check that the contest systems' protocols run (checker.h).
//
// seatjudge_main: by default it works in the current directory, ignores its
// arguments that do not begin with "-", and returns 0 whatever the verdict.
// --in and --out name the files and make the status tell the verdict;
// --checker NAME, first, runs the check by that protocol; a lone --help, -h
// or --version is answered (cli.h); any other argument beginning with "-"
// is a usage error, status 2.  It keeps no state from one call to the next.
#pragma once

#include "checker.h"
#include "cli.h"

int seatjudge_main(int argc, char** argv);

namespace seatjudge {

// The name that --version prints and the --help text.
extern const Program program;

// The contestant's seating (files.contestant) against the instance
// (files.input) and the jury's answer (files.answer): a seating, or none
// when it is empty or says "not found".  Any valid seating is accepted, full
// marks 1; "none" is accepted when the jury has none too.  A seating whose
// M*N numbers cannot all be read is a presentation error, with what was
// read; one that can be but is not valid a wrong answer, with the verdict
// line the program prints.  An instance that is refused, a jury answer that
// cannot be read, is not a valid seating, or goes on after "not found", and
// a valid seating where the jury has none are failures.  The messages name
// the files by their role.
checker::Verdict check(const checker::Files& files);

// The check as the protocols take it.
extern const checker::Judge judge;

}  // namespace seatjudge
