// A large mesh cut into clusters: every triangle drawn exactly once, each inside its cluster's sphere, and
// small meshes left whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/render/MeshClusters.h"
#include "platform/scene/Mesh.h"

using namespace offroad;

namespace {

/// A flat ribbon along x: `quads` squares of 1 m x 1 m, two triangles each.
Mesh ribbon(int quads) {
  std::vector<Vec3> v;
  std::vector<int> t;
  for (int i = 0; i <= quads; ++i) {
    v.push_back({static_cast<float>(i), 0, 0});
    v.push_back({static_cast<float>(i), 0, 1});
  }
  for (int i = 0; i < quads; ++i) {
    const int a = i * 2;
    t.insert(t.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  Mesh m;
  m.setVertices(std::move(v));
  m.setTriangles(std::move(t));
  return m;
}

TEST(MeshClusters, ALongRibbonIsCutAlongItsLengthWithEveryTriangleOnce) {
  // 1000 m: 2000 triangles, 48 m cubes -> 21 clusters (20 full ones, the last 40 m).
  const Mesh m = ribbon(1000);
  const MeshClusters c = MeshClusters::of(m);
  ASSERT_EQ(c.clusters.size(), 21u);
  ASSERT_EQ(c.indices.size(), m.triangles().size());

  // The clusters follow one another in the index buffer, in the order of the ribbon.
  int next = 0;
  for (size_t k = 0; k < c.clusters.size(); ++k) {
    const MeshClusters::Cluster& cl = c.clusters[k];
    EXPECT_EQ(cl.firstIndex, next) << "cluster " << k;
    next += cl.indexCount;
    EXPECT_NEAR(cl.centre.x, k < 20 ? 48 * k + 24.f : 980.f, 0.51f) << "cluster " << k;
    // Each corner of each of its triangles lies in its sphere.
    for (int i = cl.firstIndex; i < cl.firstIndex + cl.indexCount; ++i)
      EXPECT_LE(distance(m.vertices()[c.indices[i]], cl.centre), cl.radius + 1e-3f) << "cluster " << k;
  }
  EXPECT_EQ(next, static_cast<int>(c.indices.size()));

  // The same triangles, reordered: each (as a sorted triple) exactly once.
  auto triples = [](const std::vector<int>& idx) {
    std::vector<std::vector<int>> out;
    for (size_t i = 0; i < idx.size(); i += 3) {
      std::vector<int> tri{idx[i], idx[i + 1], idx[i + 2]};
      std::sort(tri.begin(), tri.end());
      out.push_back(tri);
    }
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(triples(std::vector<int>(c.indices.begin(), c.indices.end())), triples(m.triangles()));
}

TEST(MeshClusters, SmallMeshesStayWhole) {
  // Too few triangles (a long thin post), and enough triangles in too small a space.
  EXPECT_TRUE(MeshClusters::of(ribbon(400)).empty());
  Mesh dense = ribbon(1000);
  std::vector<Vec3> squeezed = dense.vertices();
  for (Vec3& p : squeezed) p.x *= 0.05f;  // 50 m long: within two cubes
  dense.setVertices(std::move(squeezed));
  EXPECT_TRUE(MeshClusters::of(dense).empty());
}

}  // namespace
