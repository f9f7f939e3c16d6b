#pragma once
// A terrain as the navigation mesh bakes it: the heights the physics stands on (the same samples, each cell
// split into the same two triangles), put straight into a tile's height field, one span per cell, without
// building triangles first. Platform nav sources only.
#include "platform/math/Vector.h"

struct rcConfig;
struct rcHeightfield;
class rcContext;

namespace offroad {

struct TerrainData;

class NavTerrain {
 public:
  /// `data` must outlive this; `corner` is the terrain's world position (its sample (0, 0)).
  NavTerrain(const TerrainData& data, const Vec3& corner);

  float minX() const { return corner_.x; }
  float minZ() const { return corner_.z; }
  float maxX() const { return corner_.x + dx_ * static_cast<float>(n_ - 1); }
  float maxZ() const { return corner_.z + dz_ * static_cast<float>(n_ - 1); }
  /// Lowest and highest world height of the surface, metres.
  float lowest() const { return lowest_; }
  float highest() const { return highest_; }

  /// World height of the surface at (x, z), clamped onto the terrain; metres.
  float surfaceAt(float x, float z) const;
  /// Adds a span per cell of `hf` over the terrain, from the lowest to the highest point of the surface over
  /// the cell (its corners and the samples inside it): what rasterising the triangles would give. A cell is
  /// walkable where its slope is within `cfg.walkableSlopeAngle`. False when Recast runs out of memory.
  bool rasterize(rcContext& ctx, const rcConfig& cfg, rcHeightfield& hf) const;

 private:
  const TerrainData* data_;
  Vec3 corner_;
  float dx_, dz_;    // metres between samples
  float sizeY_;      // metres per unit of normalised height
  int n_;            // samples along a side
  float lowest_ = 0, highest_ = 0;
};

}  // namespace offroad
