// Test support for code that works on the seating model (seating.h), with
// the limits of whichever program it stands for.  The functions work in the
// current directory, which is meant to be a Scratch.
#pragma once

#include <functional>
#include <string>

#include "instance.h"
#include "seating.h"

namespace testkit {

// The model as a freshly started program finds it: M, N, e and t all zero.
void reset_model();
// Every cell of t empty.
void clear_grid();

// "enemy.inp" holding text, and the model reset: what the program's reader
// then reads.
void stage(const std::string& text);
// The same, then the reader run on it with a program's limits.
void load(const std::string& text, Limits limits);

// The M x N part of t, rows ended by line_end.
std::string grid(const char* line_end = "\n");

// Whether output is one of the reader's refusals under these limits:
// "enemy.inp cannot be read" or one of the limits named with its value, each
// one line.
bool is_refusal(const std::string& output, Limits limits);

}  // namespace testkit
