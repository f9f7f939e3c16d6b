#pragma once
// A large mesh (a road many kilometres long, the minimap's course ribbon) cut into clusters of nearby
// triangles, so that a view draws only the clusters it sees and within reach instead of the whole mesh.
// A software renderer pays for every triangle it is handed, seen or not, so this matters more there than
// on a GPU. Plain data, no OpenGL: the GPU copy keeps the reordered triangle list and the ranges.
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Mesh;

struct MeshClusters {
  /// Metres along each side of the cube a cluster is gathered in (a triangle belongs to the cube its
  /// centre lies in, so a cluster's sphere reaches a little past its cube).
  static constexpr float kClusterSize = 48;
  /// Meshes smaller than this many triangles, or than two cubes across, stay whole.
  static constexpr int kMinTriangles = 1024;

  struct Cluster {
    int firstIndex = 0;  // into indices
    int indexCount = 0;
    Vec3 centre;         // mesh space
    float radius = 0;    // metres, mesh space
  };
  /// The mesh's triangles, cluster after cluster; empty when the mesh is not worth cutting up.
  std::vector<unsigned> indices;
  std::vector<Cluster> clusters;

  bool empty() const { return clusters.empty(); }
  /// Cuts `mesh` up (a drawable triangle list is assumed: see Mesh::isDrawable). A mesh below the size limits
  /// gives an empty result.
  static MeshClusters of(const Mesh& mesh);
};

}  // namespace offroad
