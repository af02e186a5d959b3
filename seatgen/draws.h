// Where the instance families take their random choices from.  seatgen's
// own source (SplitMix) gives the same choices on every machine and
// compiler; the benchmark and the older tests keep a source built on the
// standard library (mt_draws.h), whose instances their stored
// answers were made from.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "splitmix.h"

struct Draws {
  virtual ~Draws() = default;
  virtual bool chance(double p) = 0;                  // true with probability p
  virtual double between(double low, double high) = 0;  // a value in [low, high)
  virtual void shuffle(std::vector<int>& v) = 0;      // every order equally likely
};

// splitmix64 (testset/splitmix.h), the same draws on every machine.
class SplitMix final : public Draws {
 public:
  explicit SplitMix(std::uint64_t seed) : source_{seed} {}
  bool chance(double p) override { return source_.unit() < p; }
  double between(double low, double high) override { return low + (high - low) * source_.unit(); }
  void shuffle(std::vector<int>& v) override {
    for (std::size_t k = v.size(); k > 1; --k) std::swap(v[k - 1], v[source_.below(k)]);
  }

 private:
  SplitMix64 source_;  // the draws
};
