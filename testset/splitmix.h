// The generators' random source: splitmix64, and its own mappings to
// ranges, so that a seed gives the same draws on every machine and compiler;
// nothing here depends on the standard library's distributions.
#pragma once

#include <cstdint>

// splitmix64's finaliser: every bit of z spread over the result.
inline std::uint64_t splitmix_mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
  z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
  return z ^ (z >> 31);
}

struct SplitMix64 {
  std::uint64_t state;  // advanced by the golden-ratio step on every draw

  std::uint64_t next() { return splitmix_mix(state += 0x9e3779b97f4a7c15); }
  // A number in [0, 1) from the top 53 bits: exact in every IEEE double.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // Uniform in [0, n), n >= 1: draws past the last whole multiple of n are
  // drawn again, so that no value is favoured.
  std::uint64_t below(std::uint64_t n) {
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;)
      if (std::uint64_t x = next(); x < limit) return x % n;
  }
};
