#pragma once
// The scene's terrains as square pieces for drawing (see TerrainMesh): a piece out of view is skipped, and
// a far piece is drawn with fewer vertices, so that a level several kilometres long draws no more
// triangles than a small one. Skirts hang only where a gap can open: on the edges towards a neighbour
// drawn with another step, and round the terrain's border. Meshes are made when first needed and dropped
// when they have not been drawn for a while; a terrain whose data changes is cut up again.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class Scene;
class Terrain;
struct Frustum;

class TerrainMeshes {
 public:
  /// Height-field cells along each side of a piece.
  static constexpr int kPieceCells = 16;
  /// Coarsest sample step of a far piece.
  static constexpr int kMaxStep = 8;

  struct Piece {
    std::shared_ptr<Mesh> mesh;
    Mat4 model;
    Vec3 centre;
    float radius = 0;
    /// Metres from the eye to the piece's box (0 inside it).
    float distance = 0;
  };
  /// The pieces of the enabled terrains on active objects whose layer is in `cullingMask` that `frustum`
  /// sees within `maxDistance` metres of `eye`. `detail` (the player's detail distance, 0.25..4) moves the
  /// distances at which pieces get coarser.
  std::vector<Piece> collect(Scene& scene, unsigned cullingMask, const Vec3& eye, const Frustum& frustum,
                             float maxDistance, float detail);
  /// The sample step for a piece `distance` metres away whose cells are `cellMetres` apart: 1, 2, 4 or 8.
  static int stepFor(float distance, float cellMetres, float detail);
  /// Drops meshes not drawn in the last few hundred frames (call once per frame).
  void endFrame();
  void clear() { terrains_.clear(); }

 private:
  /// A piece's meshes: one per level of detail (4) and set of skirted edges (16).
  static constexpr int kVariants = 4 * 16;
  struct Chunk {
    int firstX = 0, firstZ = 0;
    Vec3 min, max;  // world box
    std::shared_ptr<Mesh> meshes[kVariants];
    uint64_t lastUsed[kVariants] = {};
    /// Bit v set while meshes[v] is built: most of a piece's variants never are.
    uint64_t built = 0;
  };
  static_assert(kVariants <= 64, "one bit a variant");
  struct Entry {
    std::weak_ptr<const void> alive;
    const Terrain* terrain = nullptr;
    uint64_t version = 0;
    Vec3 corner;
    float cellMetres = 1;
    /// Pieces along x; `chunks` runs along x first.
    int columns = 1;
    std::vector<Chunk> chunks;
  };
  void cut(Entry& e, const Terrain& t);
  std::vector<Entry> terrains_;
  /// Each piece's level of detail and distance from the eye this frame (scratch, reused).
  std::vector<int> levels_;
  std::vector<float> distances_;
  uint64_t frame_ = 1;
};

}  // namespace offroad
