#pragma once
// Many copies of one mesh (trees, bushes, rocks, fence posts, edge markers) drawn together, far cheaper than
// one object each. Every copy has its own placement (world space: the object's own transform is not used)
// and tint. Levels of detail swap in simpler meshes with distance; copies beyond the last level's distance
// are not drawn. Copies are grouped into square cells on the ground so that whole groups out of view are
// skipped at once. Colliders are not part of it: a builder that wants copies to be solid adds them.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class MeshInstances final : public Behaviour {
 public:
  /// Metres along each side of a culling cell.
  static constexpr float kCellSize = 48;

  struct Level {
    std::shared_ptr<Mesh> mesh;
    /// Metres from the camera up to which this level is drawn (before the detail distance setting).
    float maxDistance = 100;
  };
  /// A group of nearby copies with the sphere that holds them all.
  struct Cell {
    Vec3 centre;
    float radius = 0;
    std::vector<int> members;
  };

  /// Nearest first, each maxDistance larger than the one before. Empty draws nothing.
  std::vector<Level> levels;
  bool castsShadows = true;
  bool cullBackFaces = true;

  /// Adds a copy placed by `placement` (world space), its vertex colours multiplied by `tint`.
  void add(const Mat4& placement, const Color& tint = Color::white());
  void clear();
  int count() const { return static_cast<int>(placements_.size()); }
  const std::vector<Mat4>& placements() const { return placements_; }
  const std::vector<Color>& tints() const { return tints_; }
  /// The copies grouped for culling; rebuilt after a change (add, clear, new levels).
  const std::vector<Cell>& cells() const;
  /// Bumped by every add and clear.
  uint64_t version() const { return version_; }

 private:
  std::vector<Mat4> placements_;
  std::vector<Color> tints_;
  uint64_t version_ = 0;
  mutable std::vector<Cell> cells_;
  mutable uint64_t cellsVersion_ = ~uint64_t{0};
  mutable const Mesh* cellsMesh_ = nullptr;
};

}  // namespace offroad
