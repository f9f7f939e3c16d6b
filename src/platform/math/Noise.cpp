#include "platform/math/Noise.h"

#include <algorithm>
#include <cmath>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace offroad {

namespace {
// Shifts the sampling plane per seed, so seeds that share stb's 8-bit table still differ.
float seedShift(int seed) { return static_cast<float>((seed * 7919) % 1000) * 0.37f; }
}  // namespace

float Noise::perlin(float x, float y, int seed) {
  const float s = seedShift(seed);
  return stb_perlin_noise3_seed(x + s, y - s, 0.5f + static_cast<float>(seed % 97) * 0.13f, 0, 0, 0,
                                seed & 255);
}

float Noise::fractal(float x, float y, int seed, int octaves) {
  octaves = std::clamp(octaves, 1, 8);
  float sum = 0, amplitude = 1, total = 0, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    sum += amplitude * perlin(x * frequency, y * frequency, seed + i * 31);
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2;
  }
  return sum / total;
}

float Noise::ridge(float x, float y, int seed, int octaves) {
  octaves = std::clamp(octaves, 1, 8);
  float sum = 0, amplitude = 1, total = 0, frequency = 1;
  for (int i = 0; i < octaves; ++i) {
    const float crest = 1 - std::fabs(perlin(x * frequency, y * frequency, seed + 101 + i * 17));
    sum += amplitude * crest * crest;
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2;
  }
  return sum / total;
}

}  // namespace offroad
