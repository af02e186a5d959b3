#include "pilejudge.h"

int main(int argc, char** argv) { return pilejudge_main(argc, argv); }
