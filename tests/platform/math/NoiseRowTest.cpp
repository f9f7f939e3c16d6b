// The row functions of the noise (and the terrain's natural height built on them) give the one-point
// functions' values bit for bit: heights, scenery placement, checkpoints and the road all read one or the
// other, so any difference would move them apart.
#include <gtest/gtest.h>

#include <vector>

#include "content/level/LevelDescription.h"
#include "content/level/LevelTerrain.h"
#include "platform/math/Noise.h"

using namespace offroad;

namespace {

/// `count` points from `from` in steps of `step` (negative steps run backwards).
std::vector<float> pointsFrom(float from, float step, int count) {
  std::vector<float> xs;
  for (int i = 0; i < count; ++i) xs.push_back(from + static_cast<float>(i) * step);
  return xs;
}

}  // namespace

TEST(NoiseRow, GivesTheOnePointValuesBitForBit) {
  struct Case {
    const char* what;
    std::vector<float> xs;
    float y;
    int seed;
  };
  const Case cases[] = {
      {"fine steps, many points per cell, across a chunk's end", pointsFrom(-3.1f, 0.0157f, 700), 0.37f, 1010},
      {"coarse steps, a new cell every point", pointsFrom(-40, 1.37f, 90), -12.6f, 7},
      {"backwards", pointsFrom(5, -0.21f, 80), 2.5f, 255},
      {"on cell corners", pointsFrom(-4, 0.5f, 40), 3, 256},
      {"a negative seed", pointsFrom(0, 0.05f, 60), -0.25f, -31},
      {"one point", {1.234f}, 9.87f, 3},
  };
  for (const Case& c : cases) {
    std::vector<float> perlin(c.xs.size()), fractal(c.xs.size()), ridge(c.xs.size());
    Noise::perlinRow(c.xs, c.y, c.seed, perlin);
    for (const int octaves : {1, 3, 4, 8}) {
      Noise::fractalRow(c.xs, c.y, c.seed, octaves, fractal);
      Noise::ridgeRow(c.xs, c.y, c.seed, octaves, ridge);
      for (size_t i = 0; i < c.xs.size(); ++i) {
        ASSERT_EQ(fractal[i], Noise::fractal(c.xs[i], c.y, c.seed, octaves)) << c.what << ", point " << i;
        ASSERT_EQ(ridge[i], Noise::ridge(c.xs[i], c.y, c.seed, octaves)) << c.what << ", point " << i;
      }
    }
    for (size_t i = 0; i < c.xs.size(); ++i)
      ASSERT_EQ(perlin[i], Noise::perlin(c.xs[i], c.y, c.seed)) << c.what << ", point " << i;
  }
}

TEST(NoiseRow, TerrainRowIsTheNaturalHeightOfEachPoint) {
  // Hills, ridges, valleys and the rim at the world's edge, over a row that crosses the rim.
  TerrainShape shape;
  shape.size = {1600, 1600};
  shape.seed = 1010;
  shape.hillHeight = 16;
  shape.ridgeHeight = 8;
  shape.ridgeScale = 400;
  shape.valleyDepth = 8;
  shape.valleyScale = 500;
  const std::vector<float> xs = pointsFrom(-800, 5, 321);
  for (const float z : {-790.f, 0.f, 333.3f}) {
    std::vector<float> row(xs.size());
    LevelTerrain::naturalHeightRow(shape, xs, z, row);
    // A row longer than the chunks the terrain works in, each point as the scatter and the road ask for it.
    for (size_t i = 0; i < xs.size(); ++i)
      ASSERT_EQ(row[i], LevelTerrain::naturalHeight(shape, xs[i], z)) << "x " << xs[i] << ", z " << z;
  }
}
