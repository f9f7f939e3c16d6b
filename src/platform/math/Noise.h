#pragma once
// Smooth gradient noise for procedural terrain (stb_perlin underneath). Every function is deterministic:
// the same coordinates and seed give the same value on every machine.
namespace offroad {

class Noise {
 public:
  /// Plain Perlin noise at (x, y), about -1..1; `seed` picks one of 256 variations (and shifts the field so
  /// that nearby seeds do not look alike).
  static float perlin(float x, float y, int seed);
  /// Fractal sum of `octaves` (1..8) Perlin layers, each twice as fine and half as strong; about -1..1.
  static float fractal(float x, float y, int seed, int octaves);
  /// Ridged noise: sharp crests along the zero lines of the noise, 0..1 (1 on a crest).
  static float ridge(float x, float y, int seed, int octaves);
};

}  // namespace offroad
