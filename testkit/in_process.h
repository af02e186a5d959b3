// A program's code run inside the calling process, as the fuzz targets run
// it: its standard output goes to memory, and a run that ends the process
// through quit() (textio.h) returns instead.
#pragma once

#include <functional>
#include <string>

namespace testkit {

// Runs body with out pointed at memory and quit()'s hook ending the run (it
// throws, so the program's input files close on the way out); returns what
// was written.  Anything else body throws escapes.
std::string run_program(const std::function<void()>& body);

}  // namespace testkit
