/*
 * Runs pilegen_main through guarded, whose return value becomes the process's exit status.
 */
#include "out_of_memory.h"
#include "pilegen.h"

int main(int argc, char** argv) { return guarded("pilegen", pilegen_main, argc, argv); }
