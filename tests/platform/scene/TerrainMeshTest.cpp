// The terrain's drawable pieces: heights, slopes, layer weights as the wheels would read them, coarse pieces
// for far away and the skirts that hide the seams between them.
#include <gtest/gtest.h>

#include "platform/physics/Terrain.h"
#include "platform/scene/TerrainMesh.h"

using namespace offroad;

namespace {

float weightDistance(const Color& a, const Color& b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.a - b.a);
}

TEST(TerrainMesh, VertexColoursCarryTheNormalisedLayerWeights) {
  // Rows: weights of one alphamap cell, and the weights (asphalt, sand, grass, dirt) the vertices carry.
  const std::vector<std::pair<std::vector<float>, Color>> cases = {
      {{1, 0, 0}, {1, 0, 0, 0}},
      {{0, 1, 0}, {0, 1, 0, 0}},
      {{0, 0, 1}, {0, 0, 1, 0}},
      {{0.5f, 0, 0.5f}, {0.5f, 0, 0.5f, 0}},
      {{2, 0, 2}, {0.5f, 0, 0.5f, 0}},          // weights that do not add up to one are normalised
      {{0, 0, 0}, {0, 0, 1, 0}},                // no weight at all: grass
      {{0, 0, 0, 1, 0, 1}, {0, 0, 0, 1}},       // layers past the fourth count as dirt
      {{-1, 0, 1}, {0, 0, 1, 0}},               // a negative weight counts as none
  };
  for (const auto& [weights, expected] : cases) {
    SCOPED_TRACE(::testing::PrintToString(weights));
    TerrainData d = TerrainData::flat(3, {20, 5, 20});
    d.alphamapWidth = d.alphamapHeight = 1;
    d.alphamapLayers = static_cast<int>(weights.size());
    d.alphamaps = weights;
    const Mesh m = TerrainMesh::buildChunk(d, 0, 0, 2, 1);
    ASSERT_EQ(m.colors().size(), 9u);
    for (const Color& c : m.colors()) EXPECT_LT(weightDistance(c, expected), 1e-4f);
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
  ASSERT_TRUE(d.validate().empty()) << d.validate();

  const Mesh m = TerrainMesh::buildChunk(d, 0, 0, 4, 1);
  std::string why;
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
  EXPECT_LT(weightDistance(m.colors()[0], {1, 0, 0, 0}), 1e-4f);
  EXPECT_LT(weightDistance(m.colors()[4], {0, 0, 1, 0}), 1e-4f);
  for (const Vec2& uv : m.uv()) {
    EXPECT_GE(uv.x, 0.f);
    EXPECT_LE(uv.x, 1.f);
  }
}

TEST(TerrainMesh, PiecesTakeEveryStepthSampleAndKeepTheirEdges) {
  // 65 samples: two pieces of 32 cells along each side. The second piece along x, every 8th sample.
  TerrainData d = TerrainData::flat(65, {128, 10, 128});
  for (int z = 0; z < 65; ++z)
    for (int x = 0; x < 65; ++x) d.setHeight(x, z, static_cast<float>(x + z) / 128.f);
  const Mesh m = TerrainMesh::buildChunk(d, 32, 0, 32, 8);
  ASSERT_EQ(m.vertexCount(), 5 * 5);
  EXPECT_EQ(m.triangleCount(), 4 * 4 * 2);
  EXPECT_NEAR(distance(m.bounds().min(), {64, 2.5f, 0}), 0, 1e-3f);
  EXPECT_NEAR(distance(m.bounds().max(), {128, 10 * 96.f / 128.f, 64}), 0, 1e-3f);
  // The corner shared with the first piece sits exactly where the first piece has it, whatever its step.
  const Mesh fine = TerrainMesh::buildChunk(d, 0, 0, 32, 1);
  EXPECT_EQ(m.vertices()[0], fine.vertices()[32]);
}

TEST(TerrainMesh, SkirtsHangOnlyBelowTheAskedEdgesFacingOut) {
  // A 4 x 4 cell piece of a flat 8 m terrain: 5 samples along each edge, 4 ring steps per edge.
  TerrainData d = TerrainData::flat(5, {8, 4, 8});
  const Mesh plain = TerrainMesh::buildChunk(d, 0, 0, 4, 1, 0);
  ASSERT_EQ(plain.triangleCount(), 32);
  // Rows: edges asked for, the hanging copies (5 per edge) and the triangles added (2 per ring step).
  const struct {
    unsigned edges;
    int vertices, triangles;
  } cases[] = {
      {TerrainMesh::kAllEdges, 20, 32},
      {TerrainMesh::kEast, 5, 8},
      {TerrainMesh::kSouth | TerrainMesh::kWest, 10, 16},
      {0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edges);
    const Mesh skirted = TerrainMesh::buildChunk(d, 0, 0, 4, 1, 2, c.edges);
    std::string why;
    ASSERT_TRUE(skirted.isDrawable(&why)) << why;
    EXPECT_EQ(skirted.vertexCount(), plain.vertexCount() + c.vertices);
    EXPECT_EQ(skirted.triangleCount(), plain.triangleCount() + c.triangles);
    if (c.edges) {
      EXPECT_NEAR(skirted.bounds().min().y, -2, 1e-5f);
    }
    // Every skirt triangle faces away from the piece's middle (4, 4), towards the edge it hangs from.
    const auto& v = skirted.vertices();
    const auto& t = skirted.triangles();
    unsigned seen = 0;
    for (int tri = plain.triangleCount(); tri < skirted.triangleCount(); ++tri) {
      const Vec3 a = v[t[tri * 3]], b = v[t[tri * 3 + 1]], e = v[t[tri * 3 + 2]];
      const Vec3 facing = cross(b - a, e - a);
      const Vec3 out = (a + b + e) / 3 - Vec3{4, 0, 4};
      EXPECT_GT(facing.x * out.x + facing.z * out.z, 0) << "triangle " << tri;
      const Vec3 mid = (a + b + e) / 3;
      seen |= mid.z < 0.01f ? TerrainMesh::kSouth : mid.x > 7.99f ? TerrainMesh::kEast
            : mid.z > 7.99f ? TerrainMesh::kNorth : TerrainMesh::kWest;
    }
    EXPECT_EQ(seen, c.edges);
  }
}

}  // namespace
