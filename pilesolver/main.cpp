/*
 * Runs the solver inside guarded, whose result becomes the exit status.
 */
#include "out_of_memory.h"
#include "pilesolver.h"

int main(int argc, char** argv) { return guarded("pilesolver", pilesolver_main, argc, argv); }
