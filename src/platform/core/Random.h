#pragma once
// Seeded random numbers: the same seed and inputs give the same run.
#include <cstdint>

namespace offroad {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  /// Uniform in [lo, hi].
  float range(float lo, float hi);
  /// Uniform integer in [lo, hi) (hi exclusive; lo when hi <= lo).
  int rangeInt(int lo, int hi);
  /// Uniform in [0, 1).
  float value();
  uint64_t next();

 private:
  uint64_t state_ = 0;
};

}  // namespace offroad
