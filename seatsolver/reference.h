// The program's search as it was before the work on its hardest instances,
// under its own names: the same interface as search.h.
#pragma once

#include "seating.h"

namespace reference {

extern void (*seated)();
void prepare();
bool put(i16 p);

}  // namespace reference
