// Test support for code that works on the seating model (seating.h), with
// the limits of whichever program it stands for.  The functions work in the
// current directory, which is meant to be a Scratch.
#pragma once

#include <string>

#include "instance.h"
#include "seating.h"

namespace testkit {

// "enemy.inp" holding text: what the program's reader then reads.
void stage(const std::string& text);
// The same, then the instance the reader makes of it under a program's
// limits.  A refusal throws std::runtime_error with its line: the callers
// mean instances within the limits.
Instance load(const std::string& text, Limits limits);

// Whether output is one of the reader's refusals under these limits, as a
// program prints it: "enemy.inp cannot be read" or one of the limits named
// with its value, each one line.
bool is_refusal(const std::string& output, Limits limits);

}  // namespace testkit
