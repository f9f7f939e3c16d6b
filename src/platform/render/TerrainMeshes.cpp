#include "platform/render/TerrainMeshes.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/physics/Terrain.h"
#include "platform/scene/TerrainMesh.h"

namespace offroad {

std::vector<TerrainMeshes::Piece> TerrainMeshes::collect(Scene& scene, unsigned cullingMask) {
  std::erase_if(cache_, [](const Entry& e) { return e.terrain.expired(); });
  std::vector<Piece> out;
  for (Terrain* t : scene.findObjectsOfType<Terrain>()) {
    if (!t->isActiveAndEnabled()) continue;
    if ((cullingMask & (1u << (t->gameObject().layer & 31))) == 0) continue;
    auto it = std::find_if(cache_.begin(), cache_.end(), [&](const Entry& e) { return e.address == t; });
    if (it == cache_.end()) {
      cache_.push_back({t->lifetimeToken(), t, 0, nullptr});
      it = cache_.end() - 1;
    }
    if (!it->mesh || it->version != t->version()) {
      it->mesh = std::make_shared<Mesh>(TerrainMesh::build(t->data()));
      it->version = t->version();
    }
    out.push_back({it->mesh, Mat4::trs(t->position(), Quat::identity(), Vec3::one())});
  }
  return out;
}

}  // namespace offroad
