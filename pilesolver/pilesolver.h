// pilesolver's whole run: main.cpp calls it, and so do tests and the fuzz
// target, in-process.
#pragma once

int pilesolver_main(int argc, char** argv);
