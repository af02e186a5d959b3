// The search's version for x86-64 CPUs with POPCNT, compiled with -mpopcnt
// (CMakeLists.txt) and run only where the CPU has it (isa.h).
#include "isa.h"

namespace seatsearch::popcnt {
#include "search_sources.h"
}  // namespace seatsearch::popcnt
