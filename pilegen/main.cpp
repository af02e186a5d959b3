#include "pilegen.h"

int main(int argc, char** argv) { return pilegen_main(argc, argv); }
