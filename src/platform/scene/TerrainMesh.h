#pragma once
// The drawable surface of a terrain, in square pieces ("chunks") so that the renderer can skip pieces out of
// view and draw far pieces with fewer vertices. A piece covers `cells` height-field cells from sample
// (firstX, firstZ), taking every `step`-th sample (its edges always land on samples a coarser neighbour
// also takes). A skirt hangs `skirtDepth` metres down from its edges, seen from both sides, so that the small
// gaps between pieces of different steps never show the sky.
//
// Vertex colours carry the texture layers' weights at each vertex (r asphalt, g sand, b grass, a dirt: the
// order the wheels read them in; further layers count as dirt), normalised to add up to 1, grass where no
// layer has weight. uv.x holds a slow variation 0..1 that breaks up wide areas of one layer.
#include "platform/scene/Mesh.h"

namespace offroad {

struct TerrainData;

class TerrainMesh {
 public:
  /// Builds the piece in the terrain's own space (the terrain's corner at the origin, +x and +z). Samples
  /// past the height field's last are left out.
  static Mesh buildChunk(const TerrainData& data, int firstX, int firstZ, int cells, int step, float skirtDepth = 0);
  /// The layer weights at height sample (x, z), as described above.
  static Color layerWeights(const TerrainData& data, int x, int z);
};

}  // namespace offroad
