#include "pilesolver.h"

int main(int argc, char** argv) { return pilesolver_main(argc, argv); }
