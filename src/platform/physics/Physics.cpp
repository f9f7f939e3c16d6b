#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/RayQuery.h"

namespace offroad {

GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::root() const {
  return transform ? &transform->root() : nullptr;
}

namespace {

std::vector<RaycastHit> cast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                             int layerMask, QueryTriggers triggers, bool all) {
  PhysicsWorld* pw = scene.findSystem<PhysicsWorld>();
  if (!pw || !origin.isFinite() || !direction.isFinite()) return {};
  const Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0) return {};
  const float length = std::isnan(maxDistance) ? 0.f : std::clamp(maxDistance, 0.f, Physics::kMaxRayLength);
  if (length <= 0) return {};
  pw->syncNow();
  PhysicsWorldImpl& w = pw->impl();
  const btVector3 from = bt::vec(origin), to = bt::vec(origin + dir * length);
  const bool seeTriggers = triggers == QueryTriggers::Collide;
  auto ours = [](const btCollisionObject& o) {
    return o.getUserIndex() == kBodyObject || o.getUserIndex() == kColliderObject;
  };
  // Layer and trigger choice apply to each part of a body on its own, so that a part filtered out does
  // not hide what lies behind it.
  auto accept = [&](const btCollisionObject& o, int child) {
    const Collider* c = w.colliderOf(&o, child);
    return c && (seeTriggers || !c->isTrigger()) && ((layerMask >> (c->gameObject().layer & 31)) & 1);
  };
  std::vector<RayCandidate> found;
  if (all) {
    castRayAll(w.world, from, to, ours, accept, found);
  } else {
    RayCandidate nearest;
    if (castRayClosest(w.world, from, to, ours, accept, nearest)) found.push_back(nearest);
  }
  std::sort(found.begin(), found.end(),
            [](const RayCandidate& a, const RayCandidate& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> out;
  for (const RayCandidate& f : found) {
    Collider* c = w.colliderOf(f.object, f.child);
    if (all && std::any_of(out.begin(), out.end(), [&](const RaycastHit& h) { return h.collider == c; }))
      continue;
    RaycastHit h;
    h.distance = f.fraction * length;
    h.point = origin + dir * h.distance;
    h.normal = bt::vec(f.normal);
    h.collider = c;
    h.rigidbody = c->attachedRigidbody();
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &c->transform();
    out.push_back(h);
  }
  return out;
}

}  // namespace

bool Physics::raycast(Scene& scene, const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggers triggers) {
  auto hits = cast(scene, origin, direction, maxDistance, layerMask, triggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

bool Physics::raycast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                      int layerMask, QueryTriggers triggers) {
  return !cast(scene, origin, direction, maxDistance, layerMask, triggers, false).empty();
}

std::vector<RaycastHit> Physics::raycastAll(Scene& scene, const Vec3& origin, const Vec3& direction,
                                            float maxDistance, int layerMask, QueryTriggers triggers) {
  return cast(scene, origin, direction, maxDistance, layerMask, triggers, true);
}

}  // namespace offroad
