/*
 * Collects what a scene could draw into flat lists, so that each view can cull without walking the
 * objects again. gather() filters out inactive, disabled and empty sources and uses sphereOf() to
 * bound each mesh. The lists point at the scene's components, so they are good only while those
 * live.
 */
#include "platform/render/SceneDrawables.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshInstances.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/ParticleEmitter.h"

namespace offroad {

// Half extents of 1, 2 and 3 without scaling give a radius of 6, although the corners lie only
// 3.74 away: loose, but it holds under rotation and uneven scale.
void SceneDrawables::sphereOf(const Bounds& b, const Mat4& model, Vec3& centre, float& radius) {
  centre = model.multiplyPoint(b.center);
  // The box's half axes once placed; their lengths' sum bounds every corner's distance from the centre.
  radius = model.multiplyVector({b.extents.x, 0, 0}).length() + model.multiplyVector({0, b.extents.y, 0}).length() +
           model.multiplyVector({0, 0, b.extents.z}).length();
}

SceneDrawables SceneDrawables::gather(const Scene& scene) {
  SceneDrawables out;
  for (const auto& owned : scene.objects()) {
    GameObject& o = *owned;
    if (o.isBeingRemoved() || !o.activeInHierarchy()) continue;
    // The mask keeps the shift within 32 bits.
    const unsigned bit = 1u << (o.layer & 31);
    if (auto* r = o.getComponent<MeshRenderer>(); r && r->enabled())
      if (auto* f = o.getComponent<MeshFilter>(); f && f->sharedMesh && f->sharedMesh->triangleCount() > 0) {
        Item item{r->meshToDraw(f->sharedMesh), o.transform().localToWorld(), r, {}, 0, bit};
        sphereOf(f->sharedMesh->bounds(), item.model, item.centre, item.radius);
        out.meshes.push_back(std::move(item));
      }
    if (auto* m = o.getComponent<MeshInstances>(); m && m->enabled() && m->count() > 0 && !m->levels.empty())
      out.instances.push_back({m, bit});
    for (const ParticleEmitter* e : o.getComponents<ParticleEmitter>())
      if (e->particleCount() > 0) out.emitters.push_back({e, bit});
  }
  return out;
}

}  // namespace offroad
