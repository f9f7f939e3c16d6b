/*
 * Sorts a large mesh's triangles into cubes so that each cube's share can be culled and drawn as
 * one range of an index list. It is a counting sort: the first pass picks a cluster per triangle
 * and counts, running sums give each cluster its start, and the second pass copies corners into
 * place while growing the cluster's box. Vertices keep their order.
 */
#include "platform/render/MeshClusters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "platform/scene/Mesh.h"

namespace offroad {

MeshClusters MeshClusters::of(const Mesh& mesh) {
  MeshClusters out;
  const std::vector<Vec3>& v = mesh.vertices();
  const std::vector<int>& t = mesh.triangles();
  const int triangles = mesh.triangleCount();
  const Vec3 size = mesh.bounds().size();
  if (triangles < kMinTriangles || std::max({size.x, size.y, size.z}) < 2 * kClusterSize) return out;

  // Each triangle goes to the cube its centre lies in; cubes keep the order they are first met in, so a
  // road's clusters follow the road.
  const Vec3 lo = mesh.bounds().min();
  auto cell = [&](float value, float from) { return static_cast<int64_t>(std::floor((value - from) / kClusterSize)); };
  std::unordered_map<int64_t, int> clusterOf;
  std::vector<int> triangleCluster(static_cast<size_t>(triangles));
  std::vector<int> counts;
  for (int i = 0; i < triangles; ++i) {
    const Vec3 c = (v[t[i * 3]] + v[t[i * 3 + 1]] + v[t[i * 3 + 2]]) * (1.f / 3.f);
    // Packs three cell numbers into one key, 21 bits apart; they count up from the bounds' low
    // corner. A centre 100 m along x falls in cell floor(100 / 48) = 2.
    const int64_t key = (cell(c.x, lo.x) << 42) ^ (cell(c.y, lo.y) << 21) ^ cell(c.z, lo.z);
    auto [it, added] = clusterOf.try_emplace(key, static_cast<int>(counts.size()));
    if (added) counts.push_back(0);
    ++counts[it->second];
    triangleCluster[i] = it->second;
  }
  // A single cluster would be the whole mesh again, so the result stays empty.
  if (counts.size() < 2) return out;

  out.clusters.resize(counts.size());
  int first = 0;
  // Counts of 2 and 3 triangles give first indices 0 and 6.
  for (size_t k = 0; k < counts.size(); ++k) {
    out.clusters[k].firstIndex = first;
    first += counts[k] * 3;
  }
  out.indices.resize(t.size());
  std::vector<int> fill(counts.size(), 0);
  std::vector<Vec3> lows(counts.size(), Vec3{1e30f, 1e30f, 1e30f}), highs(counts.size(), Vec3{-1e30f, -1e30f, -1e30f});
  for (int i = 0; i < triangles; ++i) {
    const int k = triangleCluster[i];
    int& at = fill[k];
    for (int corner = 0; corner < 3; ++corner) {
      const int index = t[i * 3 + corner];
      out.indices[out.clusters[k].firstIndex + at++] = static_cast<unsigned>(index);
      const Vec3& p = v[index];
      lows[k] = {std::min(lows[k].x, p.x), std::min(lows[k].y, p.y), std::min(lows[k].z, p.z)};
      highs[k] = {std::max(highs[k].x, p.x), std::max(highs[k].y, p.y), std::max(highs[k].z, p.z)};
    }
  }
  for (size_t k = 0; k < counts.size(); ++k) {
    Cluster& c = out.clusters[k];
    c.indexCount = counts[k] * 3;
    c.centre = (lows[k] + highs[k]) * 0.5f;
    // Half the box's diagonal, so the sphere holds every corner.
    c.radius = ((highs[k] - lows[k]) * 0.5f).length();
  }
  return out;
}

}  // namespace offroad
