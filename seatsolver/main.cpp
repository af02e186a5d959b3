#include "seatsolver.h"

int main(int argc, char** argv) { return seatsolver_main(argc, argv); }
