// seatjudge as a function: the whole program, which main.cpp calls.  It
// works in the current directory, ignores its arguments and returns 0; a run
// that ends from inside a check ends through quit().  The seating model's
// state (seating.h) must be as a fresh process finds it: all zero.
#pragma once

int seatjudge_main(int argc, char** argv);
