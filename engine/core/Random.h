#pragma once
// Uniform random numbers from a seedable generator.
#include <cstdint>
#include <random>

namespace eng {

class Random {
 public:
  explicit Random(uint64_t seed = 12345) : gen_(seed) {}
  /// Restarts the sequence from a seed.
  void Seed(uint64_t seed) { gen_.seed(seed); }
  /// Uniform float in [0, 1].
  float Value() { return std::uniform_real_distribution<float>(0.f, 1.f)(gen_); }
  /// Uniform float in [min, max] (either order).
  float Range(float min, float max) {
    if (max < min) std::swap(min, max);
    if (min == max) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
  }
  /// Uniform integer in [min, max): max excluded; returns min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(gen_);
  }

 private:
  std::mt19937_64 gen_;
};

}  // namespace eng
