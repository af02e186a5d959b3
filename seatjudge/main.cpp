#include "seatjudge.h"

int main(int argc, char** argv) { return seatjudge_main(argc, argv); }
