// seatsolver as a contest submission: the instance on standard input, the
// answer on standard output, which single/ builds into a file of its own.
#pragma once

#include <string>

#include "seating.h"

// The answer to an instance: the first seating, as the
// program writes it to "enemy.out" (seating_text), or "not found\n".  One
// search thread, so nothing of the machine (its CPUs, the environment)
// comes into it; the seating is the same for any number anyway.
std::string submission_answer(const Instance& instance);

// The whole submission: reads the instance (the contest input, or any
// "enemy.inp") from standard input within seatsolver's limits and writes
// submission_answer to standard output with LF line ends.  An instance it
// refuses gets its refusal, named "standard input", on standard error and
// nothing on standard output.  Returns 0 always: a contest system takes any
// other status for a crash.
int seatsolver_submission_main();
