// seatsolver as a function: the whole program, which main.cpp calls.  It
// works in the current directory, ignores its arguments and returns 0; a run
// that ends once the seating is written, or on a refused instance, ends
// through quit().  The seating model's state (seating.h) must be as a fresh
// process finds it: all zero.
#pragma once

int seatsolver_main(int argc, char** argv);
