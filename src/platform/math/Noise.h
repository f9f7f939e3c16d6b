#pragma once
// Smooth gradient noise for procedural terrain (stb_perlin underneath). Every function is deterministic:
// the same coordinates and seed give the same value on every machine.
//
// The row functions sample a whole row of points that share y at once, for height fields: they give the
// values of the one-point functions bit for bit (the same float operations in the same order), about ten
// times faster, since the work that depends only on y or on the noise cell is done once and the rest is
// plain arithmetic over arrays the compiler vectorises.
#include <span>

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

  /// out[i] = perlin(xs[i], y, seed) for every i; `out` is at least as long as `xs`. Fastest when xs rises
  /// (neighbours then share a noise cell), correct in any order.
  static void perlinRow(std::span<const float> xs, float y, int seed, std::span<float> out);
  /// out[i] = fractal(xs[i], y, seed, octaves).
  static void fractalRow(std::span<const float> xs, float y, int seed, int octaves, std::span<float> out);
  /// out[i] = ridge(xs[i], y, seed, octaves).
  static void ridgeRow(std::span<const float> xs, float y, int seed, int octaves, std::span<float> out);
};

}  // namespace offroad
