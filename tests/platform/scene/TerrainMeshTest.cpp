// The terrain's drawable surface: heights, slopes and layer colours as the wheels would read them.
#include <gtest/gtest.h>

#include "platform/physics/Terrain.h"
#include "platform/scene/TerrainMesh.h"

using namespace offroad;

namespace {

float colourDistance(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

TEST(TerrainMesh, LayerWeightsBlendTheLayerColours) {
  const TerrainPalette palette;
  const Color asphalt = palette.layers[0], sand = palette.layers[1], grass = palette.layers[2];
  const Color halfway{(asphalt.r + grass.r) / 2, (asphalt.g + grass.g) / 2, (asphalt.b + grass.b) / 2, 1};
  // Rows: weights of one alphamap cell, and the colour the surface shows there.
  const std::vector<std::pair<std::vector<float>, Color>> cases = {
      {{1, 0, 0}, asphalt},
      {{0, 1, 0}, sand},
      {{0, 0, 1}, grass},
      {{0.5f, 0, 0.5f}, halfway},
      {{2, 0, 2}, halfway},  // weights that do not add up to one are normalised
      {{0, 0, 0}, palette.base},
      {{0, 0, 0, 0, 0, 1}, palette.layers.back()},  // layers past the palette use its last colour
  };
  for (const auto& [weights, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(weights));
    TerrainData d = TerrainData::flat(3, {20, 5, 20});
    d.alphamapWidth = d.alphamapHeight = 1;
    d.alphamapLayers = static_cast<int>(weights.size());
    d.alphamaps = weights;
    const Mesh m = TerrainMesh::build(d, palette);
    ASSERT_EQ(m.colors().size(), 9u);
    for (const Color& c : m.colors()) EXPECT_LT(colourDistance(c, expected), 1e-4f);
  }
}

TEST(TerrainMesh, FollowsTheHeightsAndFacesUpTheSlope) {
  // Rising 4 m over the 20 m along x: a slope whose surface normal leans back towards -x.
  TerrainData d = TerrainData::flat(5, {20, 8, 10});
  for (int z = 0; z < 5; ++z)
    for (int x = 0; x < 5; ++x) d.setHeight(x, z, x / 4.f * 0.5f);
  d.alphamapWidth = 4;
  d.alphamapHeight = 1;
  d.alphamapLayers = 3;
  d.alphamaps.assign(4 * 3, 0);
  d.setAlphamap(0, 0, 0, 1);  // asphalt in the first column, grass elsewhere
  for (int c = 1; c < 4; ++c) d.setAlphamap(c, 0, 2, 1);
  std::string why;
  ASSERT_TRUE(d.validate().empty()) << d.validate();

  const Mesh m = TerrainMesh::build(d);
  ASSERT_TRUE(m.isDrawable(&why)) << why;
  ASSERT_EQ(m.vertexCount(), 25);
  EXPECT_EQ(m.triangleCount(), 4 * 4 * 2);
  EXPECT_NEAR(distance(m.vertices()[4], {20, 4, 0}), 0, 1e-4f);
  EXPECT_NEAR(distance(m.vertices()[24], {20, 4, 10}), 0, 1e-4f);
  const Vec3 slope = Vec3{-4.f / 20.f, 1, 0}.normalized();
  for (const Vec3& n : m.normals()) EXPECT_NEAR(distance(n, slope), 0, 1e-4f);
  for (int i = 0; i < m.triangleCount(); ++i) {
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    EXPECT_GT(cross(v[t[i * 3 + 1]] - v[t[i * 3]], v[t[i * 3 + 2]] - v[t[i * 3]]).y, 0) << "triangle " << i;
  }
  const TerrainPalette palette;
  EXPECT_LT(colourDistance(m.colors()[0], palette.layers[0]), 1e-4f);
  EXPECT_LT(colourDistance(m.colors()[4], palette.layers[2]), 1e-4f);
}

TEST(TerrainMesh, HugeHeightFieldsAreThinnedButKeepTheirEdges) {
  TerrainData d = TerrainData::flat(1025, {2000, 50, 1000});
  d.setHeight(1024, 1024, 1);
  const Mesh m = TerrainMesh::build(d, {}, 129);
  ASSERT_EQ(m.vertexCount(), 129 * 129);
  EXPECT_EQ(m.bounds().min(), (Vec3{0, 0, 0}));
  EXPECT_NEAR(distance(m.bounds().max(), {2000, 50, 1000}), 0, 1e-2f);
  EXPECT_NEAR(m.vertices().back().y, 50, 1e-4f);
}

}  // namespace
