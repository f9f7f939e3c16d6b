#pragma once
// Meshes made from the scene's terrains for drawing, rebuilt when a terrain's data changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class Scene;

class TerrainMeshes {
 public:
  struct Piece {
    std::shared_ptr<Mesh> mesh;
    Mat4 model;
  };
  /// The meshes of the enabled terrains on active objects whose layer is in `cullingMask`.
  std::vector<Piece> collect(Scene& scene, unsigned cullingMask);
  void clear() { cache_.clear(); }

 private:
  struct Entry {
    std::weak_ptr<const void> terrain;  // the terrain's lifetime token
    const void* address = nullptr;
    uint64_t version = 0;
    std::shared_ptr<Mesh> mesh;
  };
  std::vector<Entry> cache_;
};

}  // namespace offroad
