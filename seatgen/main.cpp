/*
 * Runs seatgen_main through guarded, whose result becomes the exit status.
 */
#include "out_of_memory.h"
#include "seatgen.h"

int main(int argc, char** argv) { return guarded("seatgen", seatgen_main, argc, argv); }
