// The search is compiled once for each instruction set it has a version
// for: the architecture's baseline, and on x86-64 also with POPCNT, which
// counts a set in one instruction (CMakeLists.txt builds each, search.h
// says which one runs).  Each version is a namespace of its own inside
// seatsearch, SEATSEARCH_ISA, so that no function of one version, inline
// ones included, stands in for another's.  Code compiled once sees the
// baseline.
#pragma once

#ifndef SEATSEARCH_ISA
#define SEATSEARCH_ISA baseline
#endif
