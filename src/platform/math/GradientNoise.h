#pragma once
// Smooth 2D gradient noise for procedural looks (terrain detail textures, colour variation, cloud layers).
// The same seed and coordinates give the same value on every machine. With a period the noise repeats
// every `period` units along x and y, so textures made from it tile without seams.
#include <cstdint>

namespace offroad {

class GradientNoise {
 public:
  explicit GradientNoise(uint32_t seed = 1) : seed_(seed) {}

  /// About -1..1, 0 at every whole coordinate. `period` (> 0) makes it repeat; 0 never repeats.
  float at(float x, float y, int period = 0) const;
  /// Sum of `octaves` (1..12) layers, each twice as fine and `gain` times as strong as the one before,
  /// scaled back to about -1..1. A period repeats the finest layers too (they are whole multiples of it).
  float fractal(float x, float y, int octaves, float gain = 0.5f, int period = 0) const;

 private:
  float gradient(int ix, int iy, float dx, float dy) const;
  uint32_t seed_;
};

}  // namespace offroad
