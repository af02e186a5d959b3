// Where the instance families take their random choices from.  seatgen's
// own source (SplitMix) gives the same choices on every machine and
// compiler; the benchmark and the older tests keep a source built on the
// standard library (mt_draws.h), whose instances their stored
// answers were made from.
#pragma once

#include <cstdint>
#include <vector>

struct Draws {
  virtual ~Draws() = default;
  virtual bool chance(double p) = 0;                  // true with probability p
  virtual double between(double low, double high) = 0;  // a value in [low, high)
  virtual void shuffle(std::vector<int>& v) = 0;      // every order equally likely
};

// splitmix64, and its own mappings to ranges: nothing here depends on the
// standard library's distributions.
class SplitMix final : public Draws {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = state_ += 0x9e3779b97f4a7c15;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
    z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
    return z ^ (z >> 31);
  }
  // A number in [0, 1) from the top 53 bits: exact in every IEEE double.
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  // 0..n-1, n >= 1, by rejection so that every value is equally likely.
  std::uint64_t below(std::uint64_t n) {
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    for (;;)
      if (std::uint64_t x = next(); x < limit) return x % n;
  }
  bool chance(double p) override { return unit() < p; }
  double between(double low, double high) override { return low + (high - low) * unit(); }
  void shuffle(std::vector<int>& v) override {
    for (std::size_t k = v.size(); k > 1; --k) std::swap(v[k - 1], v[below(k)]);
  }

 private:
  std::uint64_t state_;  // advanced by the golden-ratio step on every draw
};
