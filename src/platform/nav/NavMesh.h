#pragma once
// The scene's walkable surface for computer-driven agents: a navigation mesh baked from the static level
// geometry (in tiles, NavMeshBuilder), with path and nearest-point queries. One per scene:
// scene.system<NavMesh>(). The mesh is built once the scene has loaded and has an agent: when it loads with
// agents, or when the first agent joins it (its first frame's start() included), so no drive stalls on it.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/SceneSystem.h"
#include "platform/math/Vector.h"
#include "platform/nav/NavMeshBuilder.h"

namespace offroad {

class Scene;
struct NavMeshImpl;

class NavMesh : public SceneSystem {
 public:
  explicit NavMesh(Scene& scene);
  ~NavMesh() override;
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds (or rebuilds) the mesh from the scene's static, enabled, non-trigger colliders (boxes, triangle
  /// meshes, terrain) on active objects. Walkable slope up to 40 degrees; agent radius 0.5 m, height 2 m,
  /// climb 0.4 m. Returns false with a log line "nav: ..." on failure (no geometry, nothing walkable);
  /// the previous mesh is dropped either way.
  bool build();
  /// Layers whose colliders the mesh is baked from (bit n: layer n); all by default. A level bakes only its
  /// roads and bridges, so that agents plan along them instead of across open land. Set before the scene
  /// has loaded (its builder), or before build().
  unsigned sourceLayers = 0xFFFFFFFFu;
  /// Where the agents drive (the course and how far off it they may go): only the mesh around it is baked.
  /// Empty (the default) bakes the whole level. Set before the scene has loaded, or before build().
  NavCorridor corridor;
  /// An agent joined the scene: the mesh is built now if the scene has loaded, otherwise when it has.
  void agentAdded();
  void sceneLoaded(Scene& scene) override;
  /// True after a successful build() (and until the next failed one).
  bool isBuilt() const;
  /// True when build() was tried at least once (successful or not).
  bool buildAttempted() const;

  /// Path corners (world, metres) from start to end on the mesh, start first and end last, both snapped
  /// onto the mesh. Empty when there is no mesh, either point is off the mesh (further than 5 m), or the end
  /// cannot be reached from the start.
  std::vector<Vec3> findPath(const Vec3& start, const Vec3& end) const;
  /// As findPath(), but when the end cannot be reached from the start the path leads as near to it as the
  /// start's part of the mesh goes (to the road's end before a gap, the foot of a ledge). Empty when there is
  /// no mesh or either point is off it. `partial`, when given, tells whether the path stops short.
  std::vector<Vec3> findPathToward(const Vec3& start, const Vec3& end, bool* partial = nullptr) const;
  /// Nearest point on the mesh within `search` metres (horizontally and vertically), or nullopt.
  std::optional<Vec3> nearestPoint(const Vec3& p, float search = 5) const;

 private:
  std::vector<Vec3> plan(const Vec3& start, const Vec3& end, bool partialAllowed, bool* partial) const;

  Scene& scene_;
  std::unique_ptr<NavMeshImpl> impl_;
  bool attempted_ = false;
  bool wanted_ = false;  // an agent has joined
};

}  // namespace offroad
