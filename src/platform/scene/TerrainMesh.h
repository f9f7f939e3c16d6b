#pragma once
// The drawable surface of a terrain, in square pieces ("chunks") so that the renderer can skip pieces out of
// view and draw far pieces with fewer vertices. A piece covers `cells` height-field cells from sample
// (firstX, firstZ), taking every `step`-th sample (its edges always land on samples a coarser neighbour
// also takes). A skirt hangs `skirtDepth` metres down from the edges it is asked for, facing out of the
// piece, so that the small gaps between pieces of different steps never show the sky: where two pieces'
// edges part, the gap is seen from the side of the lower one, and the upper one's skirt faces that way.
//
// Vertex colours carry the texture layers' weights at each vertex (r asphalt, g sand, b grass, a dirt: the
// order the wheels read them in; further layers count as dirt), normalised to add up to 1, grass where no
// layer has weight. uv.x holds a slow variation 0..1 that breaks up wide areas of one layer.
#include "platform/scene/Mesh.h"

namespace offroad {

struct TerrainData;

class TerrainMesh {
 public:
  /// The piece's edges, for the skirts: towards -z, +x, +z and -x.
  enum Edge : unsigned { kSouth = 1, kEast = 2, kNorth = 4, kWest = 8, kAllEdges = 15 };
  /// Builds the piece in the terrain's own space (the terrain's corner at the origin, +x and +z). Samples
  /// past the height field's last are left out. `skirtEdges` (Edge bits) says which edges get a skirt.
  static Mesh buildChunk(const TerrainData& data, int firstX, int firstZ, int cells, int step, float skirtDepth = 0,
                         unsigned skirtEdges = kAllEdges);
  /// The layer weights at height sample (x, z), as described above.
  static Color layerWeights(const TerrainData& data, int x, int z);
};

}  // namespace offroad
