/*
 * Runs pilejudge_main through guarded, whose result becomes the exit status.
 */
#include "out_of_memory.h"
#include "pilejudge.h"

int main(int argc, char** argv) { return guarded("pilejudge", pilejudge_main, argc, argv); }
