#pragma once
// A height-field terrain with texture-layer weights (the "splat map" the game reads to tell asphalt, sand
// and grass apart). The terrain's corner is at its object's position; it extends along +x and +z. Scale
// and rotation of the object are ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

class Scene;

/// Heights and layer weights of a terrain. Build one, then hand it to Terrain::setData.
struct TerrainData {
  /// Height samples per side (>= 2); samples are spaced size.x / (resolution - 1) apart along x.
  int heightmapResolution = 2;
  /// Width (x), highest height (y) and length (z) of the terrain, metres; each > 0.
  Vec3 size{100, 10, 100};
  /// heightmapResolution^2 values 0..1 (fractions of size.y), row by row: index = z * resolution + x.
  std::vector<float> heights;

  /// Alphamap cells along x (width) and z (height), and texture layers per cell.
  int alphamapWidth = 0;
  int alphamapHeight = 0;
  int alphamapLayers = 0;
  /// alphamapWidth * alphamapHeight * alphamapLayers weights 0..1: index = (row * width + column) * layers
  /// + layer, where column runs along x and row along z.
  std::vector<float> alphamaps;

  /// A flat terrain at height 0 with no layers.
  static TerrainData flat(int resolution, const Vec3& size);
  /// Empty when the data is usable, otherwise what is wrong (naming the field).
  std::string validate() const;

  /// Normalised height (0..1) of sample (x, z), both clamped into range.
  float height(int x, int z) const;
  void setHeight(int x, int z, float normalized);
  /// Weight of `layer` at alphamap cell (column, row); cells outside the map read as the nearest edge cell,
  /// layers outside 0..alphamapLayers-1 read as 0.
  float alphamap(int column, int row, int layer) const;
  /// All layer weights of one cell (clamped as above).
  std::vector<float> alphamapWeights(int column, int row) const;
  void setAlphamap(int column, int row, int layer, float weight);
};

class Terrain final : public Behaviour {
 public:
  /// The first enabled terrain on an active object of the scene, or nullptr.
  static Terrain* activeTerrain(const Scene& scene);

  /// Replaces the data when it is valid; otherwise keeps the old data and returns false with the reason in
  /// `error` (when given).
  bool setData(TerrainData data, std::string* error = nullptr);
  const TerrainData& data() const { return data_; }
  /// Bumped by every setData; colliders use it to notice new heights.
  uint64_t version() const { return version_; }

  /// World position of the terrain's corner.
  Vec3 position() const;
  /// Same as data().size.
  Vec3 size() const { return data_.size; }
  /// World height of the surface (metres) below or above a world point, bilinear between samples; outside
  /// the terrain the nearest edge is used.
  float sampleHeight(const Vec3& worldPosition) const;
  /// Upward unit normal of the surface at a world point (x and z used).
  Vec3 sampleNormal(const Vec3& worldPosition) const;
  /// The alphamap cell (column, row) that contains a world point, rounded toward zero and clamped to the map.
  void alphamapCell(const Vec3& worldPosition, int& column, int& row) const;

 private:
  TerrainData data_ = TerrainData::flat(2, {100, 10, 100});
  uint64_t version_ = 1;
};

}  // namespace offroad
