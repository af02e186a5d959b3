// The random choices the benchmark and the older tests made their instances
// with: std::mt19937 through the standard library's distributions, exactly
// as before the families moved to seatgen/, so that their stored answers
// still belong to the same instances.  Another standard library may draw
// other instances from it; seatgen never uses it.
#pragma once

#include <algorithm>
#include <random>

#include "draws.h"

class MtDraws final : public Draws {
 public:
  explicit MtDraws(std::mt19937::result_type seed) : rng_(seed) {}
  bool chance(double p) override { return std::bernoulli_distribution(p)(rng_); }
  double between(double low, double high) override { return std::uniform_real_distribution<double>(low, high)(rng_); }
  void shuffle(std::vector<int>& v) override { std::shuffle(v.begin(), v.end(), rng_); }

 private:
  std::mt19937 rng_;  // the engine every family call draws from in turn
};
