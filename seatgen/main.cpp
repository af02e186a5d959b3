#include "seatgen.h"

int main(int argc, char** argv) { return seatgen_main(argc, argv); }
