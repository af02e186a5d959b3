/*
 * Runs seatjudge_main through guarded and returns the resulting exit status.
 */
#include "out_of_memory.h"
#include "seatjudge.h"

int main(int argc, char** argv) { return guarded("seatjudge", seatjudge_main, argc, argv); }
