#pragma once
// Bakes a scene's static level geometry into a tiled Detour navigation mesh: the level is cut into square
// tiles, each rasterised and turned into polygons on its own (on worker threads when the machine has more
// than one core), and the tiles are joined into one mesh. Tiles with no geometry are never built, so a long
// narrow track costs what its surface covers, not its bounding square. Platform nav sources only.
//
// The same scene gives the same mesh whatever the number of threads: every tile is built from the same
// inputs, and the tiles are added in a fixed order.
#include <string>
#include <vector>

#include "platform/math/Vector.h"

class dtNavMesh;

namespace offroad {

class Scene;

/// Where the agents drive: a polyline (world, metres; its heights are ignored) and how far to either side
/// of it they may stray. Only ground within `margin` of a segment is walkable on the mesh, and tiles
/// without any are not built: the agents never go there. An empty line bakes the whole level.
struct NavCorridor {
  std::vector<Vec3> line;
  float margin = 0;  // metres, horizontal
};

class NavMeshBuilder {
 public:
  /// Baking settings, metres and degrees: the agent's size and reach, and the finest cell.
  static constexpr float kAgentRadius = 0.5f;
  static constexpr float kAgentHeight = 2.0f;
  static constexpr float kAgentClimb = 0.4f;
  static constexpr float kMaxSlopeDegrees = 40.0f;
  static constexpr float kCellHeight = 0.2f;
  static constexpr float kMinCellSize = 0.25f;
  /// The level is never more cells than this across its longer side: bigger levels get coarser cells.
  static constexpr float kMaxGridCells = 1024;
  /// Cells along a tile's side.
  static constexpr int kTileCells = 128;

  /// The mesh of `scene`'s static, enabled, non-trigger colliders on active objects (boxes, triangle meshes,
  /// terrains) on the layers of `layers` (bit n: layer n); nullptr with `error` set ("no static geometry
  /// ...") when there is nothing to build on or nothing walkable. `threads` 0 picks one per core the process
  /// may run on (at most 8). With a `corridor`, only the ground along it is baked (the tiles are laid out
  /// over the whole level all the same).
  static dtNavMesh* build(Scene& scene, std::string& error, int threads = 0, unsigned layers = 0xFFFFFFFFu,
                          const NavCorridor* corridor = nullptr);
};

}  // namespace offroad
