/*
 * Turns a rectangle of heightmap samples into one piece of terrain mesh, coarser for larger steps.
 * buildChunk picks the sample rows and columns, adds a vertex where they cross, joins the vertices
 * into triangles and then hangs optional skirts from the chosen edges. layerWeights supplies each
 * vertex colour as the shares of four texture layers. Positions are measured from the terrain's
 * origin, not the piece's, so neighbouring pieces line up without an offset.
 */
#include "platform/scene/TerrainMesh.h"

#include <algorithm>
#include <cmath>

#include "platform/math/GradientNoise.h"
#include "platform/physics/Terrain.h"

namespace offroad {

// The shares sum to 1. Without alphamap data, or with almost no weight at the sample, everything
// goes to the third layer; layers past the fourth are added to the fourth.
Color TerrainMesh::layerWeights(const TerrainData& data, int x, int z) {
  if (data.alphamapLayers <= 0 || data.alphamapWidth <= 0 || data.alphamapHeight <= 0) return {0, 0, 1, 0};
  const int cells = std::max(data.heightmapResolution - 1, 1);
  const float u = static_cast<float>(x) / cells, w = static_cast<float>(z) / cells;
  // The last sample has u = 1, which with an alphamap width of 4 gives column 4; the clamp brings
  // it back to 3.
  const int column = std::clamp(static_cast<int>(u * data.alphamapWidth), 0, data.alphamapWidth - 1);
  const int row = std::clamp(static_cast<int>(w * data.alphamapHeight), 0, data.alphamapHeight - 1);
  float weight[4] = {0, 0, 0, 0};
  for (int layer = 0; layer < data.alphamapLayers; ++layer)
    weight[std::min(layer, 3)] += std::max(data.alphamap(column, row, layer), 0.f);
  const float sum = weight[0] + weight[1] + weight[2] + weight[3];
  if (sum <= 1e-6f) return {0, 0, 1, 0};
  return {weight[0] / sum, weight[1] / sum, weight[2] / sum, weight[3] / sum};
}

Mesh TerrainMesh::buildChunk(const TerrainData& data, int firstX, int firstZ, int cells, int step, float skirtDepth,
                             unsigned skirtEdges) {
  const int res = std::max(data.heightmapResolution, 2);
  const int last = res - 1;
  step = std::max(step, 1);
  // Starting no later than last - 1 leaves at least one cell, so picks gets from < to and repeats
  // no sample.
  firstX = std::clamp(firstX, 0, last - 1);
  firstZ = std::clamp(firstZ, 0, last - 1);
  const int endX = std::min(firstX + std::max(cells, 1), last), endZ = std::min(firstZ + std::max(cells, 1), last);
  // Sample indices along each side: every step-th, the piece's far edge always included.
  auto picks = [step](int from, int to) {
    std::vector<int> p;
    // From 0 to 10 in steps of 4 this gives 0, 4, 8 and then 10, so the last cell may be narrower.
    for (int i = from; i < to; i += step) p.push_back(i);
    p.push_back(to);
    return p;
  };
  const std::vector<int> xs = picks(firstX, endX), zs = picks(firstZ, endZ);
  const int nx = static_cast<int>(xs.size()), nz = static_cast<int>(zs.size());
  const float dx = data.size.x / last, dz = data.size.z / last;
  const GradientNoise variation(7);

  std::vector<Vec3> v;
  std::vector<Vec3> normals;
  std::vector<Color> colors;
  std::vector<Vec2> uv;
  auto heightAt = [&](int x, int z) { return data.height(x, z) * data.size.y; };
  auto addSample = [&](int x, int z, float drop) {
    // Slopes use the direct neighbours whatever the step, so coarse and fine pieces get the same
    // normal at a shared sample.
    const float hx = heightAt(x + 1, z) - heightAt(x - 1, z);
    const float hz = heightAt(x, z + 1) - heightAt(x, z - 1);
    // At the terrain's border the span counts one cell instead of two.
    const float sx = (std::min(x + 1, last) - std::max(x - 1, 0)) * dx;
    const float sz = (std::min(z + 1, last) - std::max(z - 1, 0)) * dz;
    v.push_back({x * dx, heightAt(x, z) - drop, z * dz});
    normals.push_back(Vec3{-hx / sx, 1, -hz / sz}.normalized());
    colors.push_back(layerWeights(data, x, z));
    const float wx = x * dx, wz = z * dz;
    // Taken from terrain metres, so the variation runs on unbroken across piece borders.
    uv.push_back({0.5f + 0.5f * variation.fractal(wx / 60, wz / 60, 3), 0});
  };
  for (int zi = 0; zi < nz; ++zi)
    for (int xi = 0; xi < nx; ++xi) addSample(xs[xi], zs[zi], 0);

  std::vector<int> t;
  t.reserve(static_cast<size_t>(nx - 1) * (nz - 1) * 6);
  for (int z = 0; z + 1 < nz; ++z)
    for (int x = 0; x + 1 < nx; ++x) {
      const int a = z * nx + x;
      // Clockwise seen from above, so the surface faces up.
      t.insert(t.end(), {a, a + nx, a + nx + 1, a, a + nx + 1, a + 1});
    }

  if (skirtDepth > 0) {
    // Each edge's vertices in order round the piece (clockwise seen from below), each with a copy hanging
    // under it; the quads between face out of the piece.
    std::vector<std::vector<int>> edges;
    if (skirtEdges & kSouth) {
      edges.emplace_back();
      for (int x = 0; x < nx; ++x) edges.back().push_back(x);
    }
    if (skirtEdges & kEast) {
      edges.emplace_back();
      for (int z = 0; z < nz; ++z) edges.back().push_back(z * nx + nx - 1);
    }
    if (skirtEdges & kNorth) {
      edges.emplace_back();
      for (int x = nx - 1; x >= 0; --x) edges.back().push_back((nz - 1) * nx + x);
    }
    if (skirtEdges & kWest) {
      edges.emplace_back();
      for (int z = nz - 1; z >= 0; --z) edges.back().push_back(z * nx);
    }
    for (const std::vector<int>& edge : edges) {
      const int base = static_cast<int>(v.size());
      for (const int top : edge) {
        v.push_back(v[top] - Vec3{0, skirtDepth, 0});
        // The copy keeps the top vertex's normal, colour and uv, so the skirt is shaded like the
        // ground above it.
        normals.push_back(normals[top]);
        colors.push_back(colors[top]);
        uv.push_back(uv[top]);
      }
      for (size_t i = 0; i + 1 < edge.size(); ++i) {
        // c and d are the copies under a and b; walking an edge the other way would turn its quads
        // inward.
        const int a = edge[i], b = edge[i + 1], c = base + static_cast<int>(i), d = base + static_cast<int>(i) + 1;
        t.insert(t.end(), {a, b, d, a, d, c});
      }
    }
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
