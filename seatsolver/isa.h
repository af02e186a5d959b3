// The search is compiled once for each instruction set it has a version
// for: the architecture's baseline, and on x86-64 also with POPCNT, which
// counts a set in one instruction.  Each version is one source file,
// search_<version>.cpp, that includes the search's sources
// (search_sources.h) inside a namespace of its own, seatsearch::<version>,
// so that no function of one version, inline ones included, stands in for
// another's.  dispatch.cpp picks the version that runs; search.h lists the
// entry points every version defines.
//
// So the search's files open no namespace, and what they include from
// outside the search comes from here first: each version's file includes
// this header before it opens its namespace, and the same include lines in
// the search's files then find the header already read and add nothing
// inside the namespace.  A header from outside the search that one of its
// files starts to include goes on this list too; left off, its declarations
// land in the version's namespace and the build fails, with errors inside
// that header that name seatsearch::baseline::std or the like.
//
// What the namespace cannot separate: a template of the standard library
// instantiated on types from outside the search (std::popcount<unsigned
// long> at -O0, say) is one function in both versions' objects, and the
// linker keeps the first copy it loads, the baseline's, whose object comes
// first in the library (CMakeLists.txt).  The isa tests check every program
// for POPCNT outside seatsearch::popcnt (cmake/isa_test.cmake).
#pragma once

#include <algorithm>
#include <atomic>
#if __cplusplus >= 202002L
#include <bit>  // bits.h
#endif
#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "search.h"
#include "seating.h"
#include "solver_limits.h"
