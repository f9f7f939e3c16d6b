/*
 * Keeps terrain heights and layer weights in flat arrays and answers height, normal and layer-cell
 * queries at world points. New data enters a terrain through setData, which validates it, moves it
 * in, raises the version and then notifies the physics world. The queries subtract the terrain's
 * position and divide by its size, so they rely on the positive sizes and matching array lengths
 * that validation has checked.
 */
#include "platform/physics/Terrain.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"

namespace offroad {

TerrainData TerrainData::flat(int resolution, const Vec3& size) {
  TerrainData d;
  // At least two samples per side are needed, because sample spacing divides by resolution - 1.
  d.heightmapResolution = std::max(2, resolution);
  d.size = size;
  d.heights.assign(static_cast<size_t>(d.heightmapResolution) * d.heightmapResolution, 0.f);
  return d;
}

std::string TerrainData::validate() const {
  if (heightmapResolution < 2 || heightmapResolution > 4097)
    return "terrain: heightmapResolution " + std::to_string(heightmapResolution) + " is outside 2..4097";
  // Written as !(x > 0) rather than x <= 0 so that NaN, which fails every ordered comparison, is
  // rejected too; the range checks on heights and weights below use the same form.
  if (!(size.x > 0) || !(size.y > 0) || !(size.z > 0) || !size.isFinite())
    return "terrain: size must be positive and finite in x, y and z";
  const size_t samples = static_cast<size_t>(heightmapResolution) * heightmapResolution;
  if (heights.size() != samples)
    return "terrain: heights has " + std::to_string(heights.size()) + " values, expected " +
           std::to_string(samples);
  for (size_t i = 0; i < heights.size(); ++i)
    if (!(heights[i] >= 0 && heights[i] <= 1))
      return "terrain: heights[" + std::to_string(i) + "] is outside 0..1";
  if (alphamapWidth < 0 || alphamapHeight < 0 || alphamapLayers < 0)
    return "terrain: alphamap dimensions must not be negative";
  // The cast comes first so that the whole product is computed in size_t. With zero layers the
  // expected count is 0, so an empty array is valid.
  const size_t cells = static_cast<size_t>(alphamapWidth) * alphamapHeight * alphamapLayers;
  if (alphamaps.size() != cells)
    return "terrain: alphamaps has " + std::to_string(alphamaps.size()) + " values, expected " +
           std::to_string(cells);
  for (size_t i = 0; i < alphamaps.size(); ++i)
    if (!(alphamaps[i] >= 0 && alphamaps[i] <= 1))
      return "terrain: alphamaps[" + std::to_string(i) + "] is outside 0..1";
  return {};
}

float TerrainData::height(int x, int z) const {
  const int n = heightmapResolution;
  if (heights.empty() || n < 1) return 0;
  x = std::clamp(x, 0, n - 1);
  z = std::clamp(z, 0, n - 1);
  return heights[static_cast<size_t>(z) * n + x];
}

void TerrainData::setHeight(int x, int z, float normalized) {
  const int n = heightmapResolution;
  // Writes outside the grid are dropped, whereas height() clamps reads to the edge. The value
  // itself is not range-checked here; validate() does that.
  if (x < 0 || z < 0 || x >= n || z >= n) return;
  heights[static_cast<size_t>(z) * n + x] = normalized;
}

float TerrainData::alphamap(int column, int row, int layer) const {
  if (alphamapWidth <= 0 || alphamapHeight <= 0 || layer < 0 || layer >= alphamapLayers) return 0;
  column = std::clamp(column, 0, alphamapWidth - 1);
  row = std::clamp(row, 0, alphamapHeight - 1);
  // The layers of one cell lie next to each other: with width 4 and 3 layers, column 2, row 1,
  // layer 1 is (1 * 4 + 2) * 3 + 1 = 19.
  return alphamaps[(static_cast<size_t>(row) * alphamapWidth + column) * alphamapLayers + layer];
}

std::vector<float> TerrainData::alphamapWeights(int column, int row) const {
  std::vector<float> out(static_cast<size_t>(std::max(0, alphamapLayers)));
  for (int l = 0; l < alphamapLayers; ++l) out[l] = alphamap(column, row, l);
  return out;
}

void TerrainData::setAlphamap(int column, int row, int layer, float weight) {
  if (column < 0 || row < 0 || layer < 0 || column >= alphamapWidth || row >= alphamapHeight ||
      layer >= alphamapLayers)
    return;
  alphamaps[(static_cast<size_t>(row) * alphamapWidth + column) * alphamapLayers + layer] = weight;
}

Terrain* Terrain::activeTerrain(const Scene& scene) {
  for (Terrain* t : scene.findObjectsOfType<Terrain>())
    if (t->isActiveAndEnabled()) return t;
  return nullptr;
}

bool Terrain::setData(TerrainData data, std::string* error) {
  // Checked before anything is moved, so a rejected call leaves both the data and the version as
  // they were.
  const std::string why = data.validate();
  if (!why.empty()) {
    if (error) *error = why;
    return false;
  }
  data_ = std::move(data);
  ++version_;
  // Notified last, so the physics world finds the new data and version in place.
  if (hasGameObject())
    if (PhysicsWorld* w = scene().findSystem<PhysicsWorld>()) w->terrainChanged(*this);
  return true;
}

Vec3 Terrain::position() const {
  return hasGameObject() ? transform().position() : Vec3{};
}

float Terrain::sampleHeight(const Vec3& worldPosition) const {
  const Vec3 origin = position();
  const int n = data_.heightmapResolution;
  const float fx =
      std::clamp((worldPosition.x - origin.x) / data_.size.x, 0.f, 1.f) * static_cast<float>(n - 1);
  const float fz =
      std::clamp((worldPosition.z - origin.z) / data_.size.z, 0.f, 1.f) * static_cast<float>(n - 1);
  // Capped at n - 2 so that x0 + 1 stays on the grid. With 5 samples over 100 m, 30 m along gives
  // fx = 1.2, so x0 = 1 and tx = 0.2; at the far edge fx = 4 gives x0 = 3 and tx = 1, which is
  // exactly the last sample.
  const int x0 = std::min(static_cast<int>(fx), n - 2), z0 = std::min(static_cast<int>(fz), n - 2);
  const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
  const float h00 = data_.height(x0, z0), h10 = data_.height(x0 + 1, z0);
  const float h01 = data_.height(x0, z0 + 1), h11 = data_.height(x0 + 1, z0 + 1);
  const float h = (h00 * (1 - tx) + h10 * tx) * (1 - tz) + (h01 * (1 - tx) + h11 * tx) * tz;
  return origin.y + h * data_.size.y;
}

Vec3 Terrain::sampleNormal(const Vec3& worldPosition) const {
  const int n = data_.heightmapResolution;
  const float dx = data_.size.x / static_cast<float>(n - 1), dz = data_.size.z / static_cast<float>(n - 1);
  const float hl = sampleHeight(worldPosition - Vec3{dx, 0, 0}),
              hr = sampleHeight(worldPosition + Vec3{dx, 0, 0});
  const float hb = sampleHeight(worldPosition - Vec3{0, 0, dz}),
              hf = sampleHeight(worldPosition + Vec3{0, 0, dz});
  // Central differences over one sample spacing to each side. Ground climbing 1 m per metre along
  // +x gives (-1, 1, 0) before normalising, leaning away from the climb.
  return Vec3{(hl - hr) / (2 * dx), 1, (hb - hf) / (2 * dz)}.normalized();
}

void Terrain::alphamapCell(const Vec3& worldPosition, int& column, int& row) const {
  const Vec3 origin = position();
  const float c = (worldPosition.x - origin.x) / data_.size.x * static_cast<float>(data_.alphamapWidth);
  const float r = (worldPosition.z - origin.z) / data_.size.z * static_cast<float>(data_.alphamapHeight);
  auto cell = [](float v, int count) {
    // Clamped while still a float, because converting NaN or an out-of-range float to int is
    // undefined. A point on the far edge yields count, which the next clamp turns into count - 1;
    // an empty map yields 0.
    const float safe = std::isfinite(v) ? std::clamp(v, 0.f, static_cast<float>(count)) : 0.f;
    return std::clamp(static_cast<int>(safe), 0, std::max(0, count - 1));
  };
  column = cell(c, data_.alphamapWidth);
  row = cell(r, data_.alphamapHeight);
}

}  // namespace offroad
