#pragma once
// The drawable surface of a terrain: its height field as a grid mesh whose vertex colours blend the texture
// layers by their weights (layer 0 asphalt, 1 sand, 2 grass, 3 dirt, the order the wheels read them in).
#include <vector>

#include "platform/scene/Mesh.h"

namespace offroad {

struct TerrainData;

struct TerrainPalette {
  /// Colour of each texture layer, in layer order; layers past the end use the last colour.
  std::vector<Color> layers{
      {0.26f, 0.26f, 0.28f, 1},  // asphalt
      {0.80f, 0.70f, 0.48f, 1},  // sand
      {0.33f, 0.55f, 0.22f, 1},  // grass
      {0.48f, 0.36f, 0.24f, 1},  // dirt
  };
  /// Colour where no layer has any weight (a terrain without a splat map).
  Color base{0.42f, 0.50f, 0.28f, 1};
};

class TerrainMesh {
 public:
  /// Builds the mesh in the terrain's own space (corner at the origin, +x and +z). Height fields finer than
  /// `maxSamplesPerSide` are thinned evenly (the edges are always kept) so huge terrains stay drawable.
  static Mesh build(const TerrainData& data, const TerrainPalette& palette = {}, int maxSamplesPerSide = 257);
  /// The blended colour of the layer weights `weights` (normalised by their sum).
  static Color blend(const std::vector<float>& weights, const TerrainPalette& palette);
};

}  // namespace offroad
