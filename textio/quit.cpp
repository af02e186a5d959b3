/*
 * Ends the process with status 0.
 */
#include <cstdlib>

#include "textio.h"

// Exit handlers run, removing replacements not yet closed(); callers' locals are not destroyed.
void quit() { std::exit(0); }
