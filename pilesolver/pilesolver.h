// pilesolver as a function.
//
// pilesolver_main is the whole program, which main.cpp calls and the fuzz
// target calls in-process: it parses the command line, reads the problem,
// writes the answer or the reference problem to out and one line to standard
// error, and returns the exit status.  It keeps no state between calls; the
// search's own state is reset by each solve.
#pragma once

int pilesolver_main(int argc, char** argv);

// The search's time when no budget is given: the program's, and the
// contest submission's.
constexpr double default_budget_seconds = 1.0;
