// The search's sources, which each version's file (isa.h) includes once
// inside its namespace.
#include "state.cpp"
#include "symmetry.cpp"
#include "bounds.cpp"
#include "complete.cpp"
#include "split.cpp"
#include "search.cpp"
