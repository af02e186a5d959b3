// Counting and finding the bits of a 64-bit word.  The search is built as
// C++20, where these are the standard's; its contest submission may be
// built as C++17 (the default of most contest systems' C++), where they are
// the compiler's builtins, the same instructions.
#pragma once

#include <cstdint>
#if __cplusplus >= 202002L
#include <bit>
#endif

// In the namespace of each version of the search (isa.h), so that each
// version's copy is compiled with that version's instructions.

// The number of bits set in w.
inline int popcount(std::uint64_t w) {
#if __cplusplus >= 202002L
  return std::popcount(w);
#else
  return __builtin_popcountll(w);
#endif
}

// The place of the lowest bit set in w, which is not 0.
inline int countr_zero(std::uint64_t w) {
#if __cplusplus >= 202002L
  return std::countr_zero(w);
#else
  return __builtin_ctzll(w);
#endif
}
