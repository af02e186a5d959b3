// What the pile search's tests share: the judge's check of an answer, the
// problems they draw, and how far the exhaustive sweeps go.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "search.h"

namespace pilesearch::cases {

// Every problem with a total up to this is compared with the exhaustive
// search; the sanitizer build sweeps fewer (see CMakeLists.txt).
#ifndef SWEEP_TOTAL
#define SWEEP_TOTAL 200
#endif

using i64 = std::int64_t;

// What the judge does with the moves, in 64 bits so that no wrap can hide a
// fault, and more: the answer must be finished, by a last move that empties
// its source, or have no moves when a pile is empty.  Empty when it is; what
// went wrong otherwise.
inline std::string fault(const Piles& start, const std::vector<Move>& moves) {
  i64 a[4] = {0, start[0], start[1], start[2]};
  if (moves.empty()) return a[1] && a[2] && a[3] ? "no moves, but no pile is empty" : "";
  for (std::size_t k = 0; k < moves.size(); ++k) {
    int p = moves[k].source, q = moves[k].target;
    std::string at = "move " + std::to_string(k + 1) + ": ";
    if (p < 1 || p > 3 || q < 1 || q > 3 || p == q) return at + "bad piles";
    if (a[p] < a[q]) return at + "source holds less than target";
    a[p] -= a[q];
    a[q] *= 2;
    bool last = k + 1 == moves.size();
    if (a[p] == 0 && !last) return at + "empties its source too early";
    if (a[p] != 0 && last) return at + "the last move leaves its source non-empty";
  }
  return "";
}

inline std::string text(const Piles& a) {
  return std::to_string(a[0]) + " " + std::to_string(a[1]) + " " + std::to_string(a[2]);
}

// A total from 3 to top, spread evenly over its logarithm.
inline std::uint32_t log_uniform_total(double top, std::mt19937& random) {
  double exponent = std::uniform_real_distribution<double>(std::log(3.0), std::log(top))(random);
  return static_cast<std::uint32_t>(std::exp(exponent));
}

// Three non-empty piles that add up to total (at least 3), cut at two
// uniform points.
inline Piles cut_into_three(std::uint32_t total, std::mt19937& random) {
  std::uint32_t x = std::uniform_int_distribution<std::uint32_t>(1, total - 2)(random);
  std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(x + 1, total - 1)(random);
  return {x, y - x, total - y};
}

// Evenly spaced amounts (a, a + d, a + 2d) near total (at least 6); a may
// be 0.
inline Piles evenly_spaced(std::uint32_t total, std::mt19937& random) {
  std::uint32_t d = std::uniform_int_distribution<std::uint32_t>(1, total / 3 - 1)(random);
  std::uint32_t first = (total - 3 * d) / 3;
  return {first, first + d, first + 2 * d};
}

// Piles nearly in the ratio of small numbers: x u, y u, z u (x, y, z from 1
// to 9) each moved by up to 2, below total (at least 40); such piles have a
// tiny relation, which often does not count (its entries congruent modulo
// an odd prime, as (6, 1, -9) modulo 5).
inline Piles small_ratios(std::uint32_t total, std::mt19937& random) {
  auto digit = [&] { return std::uniform_int_distribution<std::uint32_t>(1, 9)(random); };
  std::uint32_t x = digit(), y = digit(), z = digit();
  std::uint32_t u = std::uniform_int_distribution<std::uint32_t>(3, std::max<std::uint32_t>(3, total / (x + y + z)))(random);
  auto moved = [&](std::uint32_t v) { return v + std::uniform_int_distribution<std::uint32_t>(0, 4)(random) - 2; };
  return {moved(x * u), moved(y * u), moved(z * u)};
}

// Random problems whose total fills 31 bits, and some built to be awkward.
inline std::vector<Piles> large_problems(int count) {
  std::mt19937 random(13);
  std::vector<Piles> v = {
      {1, 1, 2147483645}, {1, 2, 2147483644}, {2147483645, 1, 1}, {1073741824, 1073741823, 0},
      {1, 1073741823, 1073741823}, {715827882, 715827882, 715827883}, {1, 3, 2147483643},
      {65536, 131072, 1073741824}, {1836311903, 165580141, 102334155},  // Fibonacci numbers
  };
  while (static_cast<int>(v.size()) < count) {
    std::uint32_t total = std::uniform_int_distribution<std::uint32_t>(1, 2147483647)(random);
    std::uint32_t x = std::uniform_int_distribution<std::uint32_t>(0, total)(random);
    std::uint32_t y = std::uniform_int_distribution<std::uint32_t>(0, total)(random);
    if (x > y) std::swap(x, y);
    v.push_back({x, y - x, total - y});
  }
  return v;
}

}  // namespace pilesearch::cases
