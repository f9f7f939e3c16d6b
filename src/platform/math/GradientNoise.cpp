/*
 * Computes gradient noise by hashing the four lattice corners around a point to directions, then
 * blending their contributions. Wrapping happens on the corner indices before hashing, so opposite
 * edges of a period pick the same directions. The layered version calls the single-layer one at
 * doubling frequencies and divides by the summed weights.
 */
#include "platform/math/GradientNoise.h"

#include <algorithm>
#include <cmath>

namespace offroad {
namespace {

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h;
}

// Has zero slope at 0 and 1, so neighbouring cells join without a visible crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

int wrap(int i, int period) {
  if (period <= 0) return i;
  const int m = i % period;
  // The remainder of a negative index is negative in C++: with period 4, -1 gives -1 and becomes
  // 3.
  return m < 0 ? m + period : m;
}

}  // namespace

float GradientNoise::gradient(int ix, int iy, float dx, float dy) const {
  // One of 16 directions around the circle.
  static const float kDirections[16][2] = {
      {1, 0},         {0.924f, 0.383f},  {0.707f, 0.707f},  {0.383f, 0.924f},  {0, 1},         {-0.383f, 0.924f},
      {-0.707f, 0.707f}, {-0.924f, 0.383f}, {-1, 0},        {-0.924f, -0.383f}, {-0.707f, -0.707f}, {-0.383f, -0.924f},
      {0, -1},        {0.383f, -0.924f}, {0.707f, -0.707f}, {0.924f, -0.383f}};
  const float* g = kDirections[hash(static_cast<uint32_t>(ix), static_cast<uint32_t>(iy), seed_) & 15u];
  return g[0] * dx + g[1] * dy;
}

float GradientNoise::at(float x, float y, int period) const {
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // Offsets come from the unwrapped cell, so they stay in 0..1 whatever the period.
  const float dx = x - fx, dy = y - fy;
  const int ax = wrap(x0, period), bx = wrap(x0 + 1, period), ay = wrap(y0, period), by = wrap(y0 + 1, period);
  const float n00 = gradient(ax, ay, dx, dy), n10 = gradient(bx, ay, dx - 1, dy);
  const float n01 = gradient(ax, by, dx, dy - 1), n11 = gradient(bx, by, dx - 1, dy - 1);
  const float u = fade(dx), v = fade(dy);
  const float a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
  // The largest value of 2D gradient noise is about 0.707; bring it to about 1.
  return std::clamp((a + (b - a) * v) * 1.41f, -1.f, 1.f);
}

float GradientNoise::fractal(float x, float y, int octaves, float gain, int period) const {
  octaves = std::clamp(octaves, 1, 12);
  float sum = 0, weight = 1, total = 0, scale = 1;
  int p = period;
  for (int i = 0; i < octaves; ++i) {
    sum += at(x * scale, y * scale, p) * weight;
    total += weight;
    weight *= gain;
    scale *= 2;
    // The period must double along with the coordinates: 4 units at scale 2 span 8 cells. Twelve
    // octaves double it twelve times, so it must start below 524288 to fit an int.
    if (p > 0) p *= 2;
  }
  return total > 0 ? sum / total : 0;
}

}  // namespace offroad
