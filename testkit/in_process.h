// A program's code run inside the calling process, as the fuzz targets run
// it: its standard output goes to memory.
#pragma once

#include <functional>
#include <string>

namespace testkit {

// Runs body with out pointed at memory; returns what was written.  What
// body throws escapes, out pointed back at standard output first.
std::string run_program(const std::function<void()>& body);

}  // namespace testkit
