/*
 * Runs seatsolver_main through guarded, whose result becomes the program's exit status.
 */
#include "out_of_memory.h"
#include "seatsolver.h"

int main(int argc, char** argv) { return guarded("seatsolver", seatsolver_main, argc, argv); }
