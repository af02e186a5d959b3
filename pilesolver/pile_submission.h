// pilesolver as a contest submission: the amounts on standard input, the
// answer on standard output, which single/ builds into a file of its own.
#pragma once

// The whole submission: reads the three amounts from standard input (a
// test's input, or a problem file, whose reference count is not read) and
// writes to standard output the shortest answer the search finds within
// default_budget_seconds (pilesolver.h), with LF line ends: the count, then
// one move "source target" a line, the bytes of pilefiles::answer_text.
// Amounts the search cannot take get one line on standard error and
// nothing on standard output.  Returns 0 always: a contest system takes
// any other status for a crash.
int pilesolver_submission_main();
