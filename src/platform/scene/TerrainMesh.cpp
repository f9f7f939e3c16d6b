#include "platform/scene/TerrainMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Terrain.h"

namespace offroad {

Color TerrainMesh::blend(const std::vector<float>& weights, const TerrainPalette& palette) {
  float sum = 0;
  Color c{0, 0, 0, 1};
  for (size_t i = 0; i < weights.size(); ++i) {
    const float w = std::max(weights[i], 0.f);
    if (w <= 0 || palette.layers.empty()) continue;
    const Color& layer = palette.layers[std::min(i, palette.layers.size() - 1)];
    c.r += layer.r * w;
    c.g += layer.g * w;
    c.b += layer.b * w;
    sum += w;
  }
  if (sum <= 1e-6f) return palette.base;
  return {c.r / sum, c.g / sum, c.b / sum, 1};
}

Mesh TerrainMesh::build(const TerrainData& data, const TerrainPalette& palette, int maxSamplesPerSide) {
  const int res = std::max(data.heightmapResolution, 2);
  const int cells = res - 1;
  const int wanted = std::max(std::min(res, maxSamplesPerSide), 2) - 1;
  // Sample indices used along each side, first and last always included.
  std::vector<int> picks;
  for (int i = 0; i <= wanted; ++i) picks.push_back(static_cast<int>(std::lround(static_cast<double>(i) * cells / wanted)));
  const int n = static_cast<int>(picks.size());
  const float dx = data.size.x / cells, dz = data.size.z / cells;

  std::vector<Vec3> v;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<Vec2> uv;
  v.reserve(static_cast<size_t>(n) * n);
  auto heightAt = [&](int x, int z) { return data.height(x, z) * data.size.y; };
  for (int zi = 0; zi < n; ++zi)
    for (int xi = 0; xi < n; ++xi) {
      const int x = picks[xi], z = picks[zi];
      v.push_back({x * dx, heightAt(x, z), z * dz});
      // Slope from the neighbouring samples (clamped at the edges).
      const float hx = heightAt(x + 1, z) - heightAt(x - 1, z);
      const float hz = heightAt(x, z + 1) - heightAt(x, z - 1);
      const float sx = (std::min(x + 1, cells) - std::max(x - 1, 0)) * dx;
      const float sz = (std::min(z + 1, cells) - std::max(z - 1, 0)) * dz;
      normals.push_back(Vec3{-hx / sx, 1, -hz / sz}.normalized());
      const float u = static_cast<float>(x) / cells, w = static_cast<float>(z) / cells;
      uv.push_back({u, w});
      if (data.alphamapLayers > 0 && data.alphamapWidth > 0 && data.alphamapHeight > 0) {
        const int column = std::min(static_cast<int>(u * data.alphamapWidth), data.alphamapWidth - 1);
        const int row = std::min(static_cast<int>(w * data.alphamapHeight), data.alphamapHeight - 1);
        colors.push_back(blend(data.alphamapWeights(column, row), palette));
      } else {
        colors.push_back(palette.base);
      }
    }
  std::vector<int> t;
  t.reserve(static_cast<size_t>(n - 1) * (n - 1) * 6);
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      const int a = z * n + x;
      // Clockwise seen from above, so the surface faces up.
      t.insert(t.end(), {a, a + n, a + n + 1, a, a + n + 1, a + 1});
    }
  Mesh m("terrain");
  m.setVertices(std::move(v));
  m.setNormals(std::move(normals));
  m.setColors(std::move(colors));
  m.setUv(std::move(uv));
  m.setTriangles(std::move(t));
  return m;
}

}  // namespace offroad
