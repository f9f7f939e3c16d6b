#include "platform/math/Noise.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace offroad {

namespace {

// Shifts the sampling plane per seed, so seeds that share stb's 8-bit table still differ.
float seedShift(int seed) { return static_cast<float>((seed * 7919) % 1000) * 0.37f; }
// The third coordinate of the noise: a plane of its own per seed.
float seedPlane(int seed) { return 0.5f + static_cast<float>(seed % 97) * 0.13f; }

/// Points a row is worked through at a time (its scratch lives on the stack).
constexpr size_t kChunk = 256;

/// One corner of a noise cell: its gradient's x part, and its y and z parts already multiplied by the
/// sample's offset from the corner (the same along a row of one cell).
struct Corner {
  float gx = 0, gy = 0, gz = 0;
};

/// stb's twelve gradients, each part read once by evaluating stb's gradient at the unit axes (exact: its
/// basis holds only -1, 0 and 1).
struct Gradients {
  float x[12], y[12], z[12];
  Gradients() {
    for (int i = 0; i < 12; ++i) {
      x[i] = stb__perlin_grad(i, 1, 0, 0);
      y[i] = stb__perlin_grad(i, 0, 1, 0);
      z[i] = stb__perlin_grad(i, 0, 0, 1);
    }
  }
};
const Gradients& gradients() {
  static const Gradients table;
  return table;
}

Corner corner(const Gradients& g, int gradientIndex, float dy, float dz) {
  return {g.x[gradientIndex], g.y[gradientIndex] * dy, g.z[gradientIndex] * dz};
}

/// out[i] = perlin(xs[i] * frequency, y, seed), at most kChunk points. Follows stb_perlin_noise3_internal
/// step by step (no wrap), so every value is the one stb gives.
void perlinChunk(const float* xs, size_t count, float frequency, float y, int seed, float* out) {
  assert(count <= kChunk);
  const float shift = seedShift(seed);
  const int table = static_cast<unsigned char>(seed & 255);
  float fy = y - shift, fz = seedPlane(seed);
  const int py = stb__perlin_fastfloor(fy), pz = stb__perlin_fastfloor(fz);
  const int y0 = py & 255, y1 = (py + 1) & 255, z0 = pz & 255, z1 = (pz + 1) & 255;
  fy -= static_cast<float>(py);
  fz -= static_cast<float>(pz);
  const float v = stb__perlin_ease(fy), w = stb__perlin_ease(fz);

  // Each point's cell and its place in it: plain arithmetic over the row.
  int cell[kChunk];
  float fx[kChunk], u[kChunk];
  for (size_t i = 0; i < count; ++i) {
    const float x = xs[i] * frequency + shift;
    // stb__perlin_fastfloor without its branch, so the loop vectorises.
    const int truncated = static_cast<int>(x);
    const int px = truncated - (x < static_cast<float>(truncated) ? 1 : 0);
    cell[i] = px;
    fx[i] = x - static_cast<float>(px);
    u[i] = stb__perlin_ease(fx[i]);
  }

  const unsigned char* const perm = stb__perlin_randtab;
  const unsigned char* const gradientOf = stb__perlin_randtab_grad_idx;
  const Gradients& g = gradients();
  for (size_t begin = 0; begin < count;) {
    const int px = cell[begin];
    size_t end = begin + 1;
    while (end < count && cell[end] == px) ++end;
    // The cell's eight corners, looked up once for every point in it.
    const int r0 = perm[(px & 255) + table], r1 = perm[((px + 1) & 255) + table];
    const int r00 = perm[r0 + y0], r01 = perm[r0 + y1], r10 = perm[r1 + y0], r11 = perm[r1 + y1];
    const float fy1 = fy - 1, fz1 = fz - 1;
    const Corner c000 = corner(g, gradientOf[r00 + z0], fy, fz), c001 = corner(g, gradientOf[r00 + z1], fy, fz1);
    const Corner c010 = corner(g, gradientOf[r01 + z0], fy1, fz), c011 = corner(g, gradientOf[r01 + z1], fy1, fz1);
    const Corner c100 = corner(g, gradientOf[r10 + z0], fy, fz), c101 = corner(g, gradientOf[r10 + z1], fy, fz1);
    const Corner c110 = corner(g, gradientOf[r11 + z0], fy1, fz), c111 = corner(g, gradientOf[r11 + z1], fy1, fz1);
    for (size_t i = begin; i < end; ++i) {
      const float x = fx[i], x1 = x - 1;
      // stb's grad(): gx * x + gy * y + gz * z, summed left to right.
      const float n000 = c000.gx * x + c000.gy + c000.gz, n001 = c001.gx * x + c001.gy + c001.gz;
      const float n010 = c010.gx * x + c010.gy + c010.gz, n011 = c011.gx * x + c011.gy + c011.gz;
      const float n100 = c100.gx * x1 + c100.gy + c100.gz, n101 = c101.gx * x1 + c101.gy + c101.gz;
      const float n110 = c110.gx * x1 + c110.gy + c110.gz, n111 = c111.gx * x1 + c111.gy + c111.gz;
      const float n00 = stb__perlin_lerp(n000, n001, w), n01 = stb__perlin_lerp(n010, n011, w);
      const float n10 = stb__perlin_lerp(n100, n101, w), n11 = stb__perlin_lerp(n110, n111, w);
      const float n0 = stb__perlin_lerp(n00, n01, v), n1 = stb__perlin_lerp(n10, n11, v);
      out[i] = stb__perlin_lerp(n0, n1, u[i]);
    }
    begin = end;
  }
}

}  // namespace

float Noise::perlin(float x, float y, int seed) {
  const float s = seedShift(seed);
  return stb_perlin_noise3_seed(x + s, y - s, seedPlane(seed), 0, 0, 0, seed & 255);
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

void Noise::perlinRow(std::span<const float> xs, float y, int seed, std::span<float> out) {
  assert(out.size() >= xs.size());
  for (size_t at = 0; at < xs.size(); at += kChunk)
    perlinChunk(xs.data() + at, std::min(kChunk, xs.size() - at), 1, y, seed, out.data() + at);
}

namespace {

/// Octaves of perlinChunk summed a row at a time, each shaped by `shape` (its layer value to what it adds),
/// octave i seeded seed + offset + i * step: the point functions' loops, run over many points at once.
template <typename Shape>
void octaveRow(std::span<const float> xs, float y, int seed, int offset, int step, int octaves, std::span<float> out,
               Shape shape) {
  assert(out.size() >= xs.size());
  octaves = std::clamp(octaves, 1, 8);
  for (size_t at = 0; at < xs.size(); at += kChunk) {
    const size_t count = std::min(kChunk, xs.size() - at);
    float sum[kChunk], layer[kChunk];
    std::fill_n(sum, count, 0.f);
    float amplitude = 1, total = 0, frequency = 1;
    for (int i = 0; i < octaves; ++i) {
      perlinChunk(xs.data() + at, count, frequency, y * frequency, seed + offset + i * step, layer);
      for (size_t k = 0; k < count; ++k) sum[k] += amplitude * shape(layer[k]);
      total += amplitude;
      amplitude *= 0.5f;
      frequency *= 2;
    }
    for (size_t k = 0; k < count; ++k) out[at + k] = sum[k] / total;
  }
}

}  // namespace

void Noise::fractalRow(std::span<const float> xs, float y, int seed, int octaves, std::span<float> out) {
  octaveRow(xs, y, seed, 0, 31, octaves, out, [](float v) { return v; });
}

void Noise::ridgeRow(std::span<const float> xs, float y, int seed, int octaves, std::span<float> out) {
  octaveRow(xs, y, seed, 101, 17, octaves, out, [](float v) {
    const float crest = 1 - std::fabs(v);
    return crest * crest;
  });
}

}  // namespace offroad
