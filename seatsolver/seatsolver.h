// seatsolver as a function: the whole program, which main.cpp calls.  By
// default it works in the current directory, ignores its arguments that do
// not begin with "-" and returns 0, a refused instance included.  --in and
// --out name the files (seating.h) and make the status tell the outcome; a
// lone --help, -h or --version is answered (cli.h); any other argument
// beginning with "-" is a usage error, status 2, before any file or
// standard input is touched.  It keeps no state from one call to the next
// but the search's own, which prepare() starts afresh.
#pragma once

int seatsolver_main(int argc, char** argv);

// The threads the program splits a long completion test among:
// SEATSOLVER_THREADS from the environment when it is a number from 1 to
// max_search_threads, otherwise the CPUs the process may use (its affinity
// mask and its control group's CPU quota), at most default_search_cap.
constexpr int max_search_threads = 64;
constexpr int default_search_cap = 8;
int default_search_threads();
