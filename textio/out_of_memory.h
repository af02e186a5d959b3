// Each program's main runs its entry function through guarded(): memory that
// cannot be had, wherever in the run it is asked for (a table, a vector, a
// string), ends the run with one line on standard error and a status of its
// own instead of an abort.
#pragma once

#include <new>

#include "textio.h"

// The status of a run that ran out of memory, the same in every program:
// 1 and 2 already tell a fault, a seating not found or a file not written,
// and bad input; and to a contest system that runs a judge as its checker,
// 3 is a judge failure (testlib's own code for one; any status but 42 and
// 43 for kattis, any but 0 for cms).
inline constexpr int out_of_memory_status = 3;

// entry(argc, argv); when it runs out of memory, "NAME: out of memory" on
// standard error, CR LF, and out_of_memory_status.
inline int guarded(const char* name, int (*entry)(int, char**), int argc, char** argv) {
  try {
    return entry(argc, argv);
  } catch (const std::bad_alloc&) {
    put(stderr, name);
    put(stderr, ": out of memory");
    endl(stderr);
    return out_of_memory_status;
  }
}
