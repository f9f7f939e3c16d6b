/*
 * Answers ray queries against a scene's physics world. The public calls all go through cast(),
 * which first tries the ground probe of a wheel lying along the ray and then casts only the
 * stretch the probe leaves open. Hits from both sources are kept as fractions of the whole ray, so
 * they can be sorted together before they become RaycastHit records.
 */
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

// The collider's own object, which may be a child of the body's object that `transform` belongs
// to.
GameObject* RaycastHit::gameObject() const {
  return collider ? &collider->gameObject() : nullptr;
}

Transform* RaycastHit::root() const {
  return transform ? &transform->root() : nullptr;
}

namespace {

std::vector<RaycastHit> cast(Scene& scene, const Vec3& origin, const Vec3& direction, float maxDistance,
                             int layerMask, QueryTriggers triggers, bool wantAll) {
  PhysicsWorld* pw = scene.findSystem<PhysicsWorld>();
  if (!pw || !origin.isFinite() || !direction.isFinite()) return {};
  const bool all = wantAll;
  const Vec3 dir = direction.normalized();
  if (dir.sqrLength() == 0) return {};
  // NaN would pass through std::clamp and the test below, so it becomes 0 and hits nothing;
  // infinity becomes kMaxRayLength.
  const float length = std::isnan(maxDistance) ? 0.f : std::clamp(maxDistance, 0.f, Physics::kMaxRayLength);
  if (length <= 0) return {};
  // Has to come before the probe lookup and the cast, so that both see colliders added since the
  // last step.
  pw->syncNow();
  PhysicsWorldImpl& w = pw->impl();
  const btVector3 from = bt::vec(origin), along = bt::vec(dir), to = bt::vec(origin + dir * length);
  const bool seeTriggers = triggers == QueryTriggers::Collide;
  auto ours = [](const btCollisionObject& o) {
    return o.getUserIndex() == kBodyObject || o.getUserIndex() == kColliderObject;
  };
  // Layer and trigger choice apply to each part of a body on its own, so that a part filtered out does
  // not hide what lies behind it.
  auto accept = [&](const btCollisionObject& o, int child) {
    // The child index picks the part of a compound body. Layer 3 passes when bit 3 (value 8) is
    // set in the mask, and & 31 keeps the shift within the int.
    const Collider* c = w.colliderOf(&o, child);
    return c && (seeTriggers || !c->isTrigger()) && ((layerMask >> (c->gameObject().layer & 31)) & 1);
  };
  std::vector<RayCandidate> found;
  // A ray down a wheel's suspension line is answered from the wheel's probe as far as the probe reaches;
  // only the rest, when needed, is cast.
  float castFrom = 0;
  // Metres from the probe's start to the ray's start. With a probe 2 m long and an offset of 0.5,
  // a hit at fraction 0.5 lies 0.5 m down the ray.
  float offset = 0;
  if (const GroundProbe* probe = w.probeAlong(from, along, length, offset)) {
    bool usable = true;
    std::vector<RayCandidate> served;
    for (const RayCandidate& hit : probe->hits) {
      const float at = hit.fraction * probe->length - offset;
      if (at < 0) {
        // A surface crossed above the ray's start may be crossed again below it (meshes, terrain): cast.
        const btCollisionShape* shape = hit.object->getCollisionShape();
        if (shape->isCompound() && hit.child >= 0)
          shape = static_cast<const btCompoundShape*>(shape)->getChildShape(hit.child);
        if (shape->isConcave()) usable = false;
        continue;
      }
      // Stopping here, and after the first accepted hit below, relies on the probe's hits being in
      // order of distance.
      if (at > length) break;
      if (!ours(*hit.object) || !accept(*hit.object, hit.child)) continue;
      served.push_back({hit.object, hit.child, at / length, hit.normal});
      if (!all) break;
    }
    if (usable) {
      found = std::move(served);
      // A nearest hit from the probe leaves nothing to cast. Otherwise the cast starts where the
      // probe ends: 2 m less an offset of 0.5 gives 1.5, and a ray no longer than that needs no
      // cast.
      castFrom = (!all && !found.empty()) ? length : std::max(0.f, probe->length - offset);
    }
  }
  if (castFrom < length) {
    std::vector<RayCandidate> rest;
    const btVector3 start = from + along * castFrom;
    if (all) {
      castRayAll(w.world, start, to, ours, accept, rest);
    } else {
      RayCandidate nearest;
      if (castRayClosest(w.world, start, to, ours, accept, nearest)) rest.push_back(nearest);
    }
    for (RayCandidate& r : rest) {
      // Turns a fraction of the remaining stretch into one of the whole ray: from 1.5 m on a 10 m
      // ray, 0.5 becomes (1.5 + 0.5 * 8.5) / 10 = 0.575.
      r.fraction = (castFrom + r.fraction * (length - castFrom)) / length;
      found.push_back(r);
    }
  }
  std::sort(found.begin(), found.end(),
            [](const RayCandidate& a, const RayCandidate& b) { return a.fraction < b.fraction; });
  std::vector<RaycastHit> out;
  for (const RayCandidate& f : found) {
    Collider* c = w.colliderOf(f.object, f.child);
    // The list is sorted, so the hit kept for a collider is its nearest, even when a mesh is
    // crossed several times.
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
