// The wheels' ground probes: every hit along a wheel's suspension line, cast once while the world stays as
// it is and shared by the wheel's own contact and by the scripts that cast along the same line.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

namespace {

/// A probe reaches this far past the wheel's own reach, so that a script's ray down to the ground under a
/// standing wheel is answered from it; metres. Kept short: hit fractions are floats.
constexpr float kProbeExtra = 2;
/// How closely a ray must follow a wheel's line to be answered from its probe: metres off the line, and
/// the sine of the angle between them.
constexpr float kLineTolerance = 1e-5f;
constexpr float kDirectionTolerance = 1e-6f;

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

WorldStamp PhysicsWorldImpl::stamp() const {
  return {steps, topologyEpoch, Transform::watchedChanges()};
}

CarrierPose CarrierPose::of(const Transform& t) {
  CarrierPose p;
  p.carrier = &t;
  p.position = t.position();
  p.rotation = t.rotation();
  p.scale = t.lossyScale();
  p.basis.setRotation(bt::quat(p.rotation));
  return p;
}

void PhysicsWorldImpl::wheelLine(const WheelState& ws, btVector3& from, btVector3& dir, float& reach,
                                 const CarrierPose* known) {
  const WheelCollider& wc = ws.owner;
  const Transform& t = wc.transform();
  WheelFrame& f = ws.frame;
  const Transform* top = &t;
  if (!ws.body)
    while (top->parent()) top = top->parent();
  const Transform& carrier = ws.body ? ws.body->owner.transform() : *top;
  CarrierPose worked;
  if (!known || known->carrier != &carrier) {
    worked = CarrierPose::of(carrier);
    known = &worked;
  }
  const Vec3& carrierScale = known->scale;
  if (f.carrier != &carrier || f.relativeVersion != t.version() - carrier.version() ||
      f.carrierScale != carrierScale || f.center != wc.center) {
    const Quat undo = known->rotation.inverse();
    const Quat relative = (undo * t.rotation()).normalized();
    f.carrier = &carrier;
    f.relativeVersion = t.version() - carrier.version();
    f.carrierScale = carrierScale;
    f.center = wc.center;
    f.mount = undo * (t.transformPoint(wc.center) - known->position);
    f.up = (relative * Vec3::up()).normalized();
    f.forward = (relative * Vec3::forward()).normalized();
    f.right = (relative * Vec3::right()).normalized();
    f.scaleY = std::fabs(t.lossyScale().y);
  }
  const float radius = std::max(1e-3f, finiteOr(wc.radius, 0.5f) * f.scaleY);
  const float travel = std::max(0.f, finiteOr(wc.suspensionDistance, 0)) * f.scaleY;
  from = bt::vec(known->position) + known->basis * bt::vec(f.mount);
  dir = -(known->basis * bt::vec(f.up));
  reach = travel + radius;
}

bool PhysicsWorldImpl::probeValid(const WheelState& ws, const btVector3& from, const btVector3& dir,
                                  float length, const WorldStamp& now, const btCollisionObject* skip) const {
  const GroundProbe& p = ws.probe;
  return p.valid && p.stamp == now && p.length >= length && p.from == from && p.dir == dir &&
         (!p.skipped || p.skipped == skip);
}

const GroundProbe& PhysicsWorldImpl::probe(WheelState& ws, const btVector3& from, const btVector3& dir,
                                           float length, const RayCandidates* candidates,
                                           const WorldStamp* known) {
  const btCollisionObject* skip = candidates ? candidates->skip : nullptr;
  GroundProbe& p = ws.probe;
  const WorldStamp now = known ? *known : stamp();
  if (probeValid(ws, from, dir, length, now, skip)) return p;
  p.from = from;
  p.dir = dir;
  p.length = length;
  p.stamp = now;
  p.valid = true;
  p.skipped = skip;
  p.hits.clear();
  if (candidates)
    castRayAllAmong(*candidates, from, from + dir * p.length, p.hits);
  else
    castRayAll(
        world, from, from + dir * p.length, [](const btCollisionObject&) { return true; },
        [](const btCollisionObject&, int) { return true; }, p.hits);
  if (p.hits.size() > 1)
    std::sort(p.hits.begin(), p.hits.end(),
              [](const RayCandidate& a, const RayCandidate& b) { return a.fraction < b.fraction; });
  return p;
}

const GroundProbe* PhysicsWorldImpl::probeAlong(const btVector3& from, const btVector3& dir, float length,
                                                float& offset) {
  for (WheelState* ws : wheels) {
    if (!ws || !ws->owner.isActiveAndEnabled()) continue;
    bodyOf(*ws);
    btVector3 wheelFrom, wheelDir;
    float reach = 0;
    wheelLine(*ws, wheelFrom, wheelDir, reach);
    if (wheelDir.dot(dir) <= 0 || wheelDir.cross(dir).length2() > kDirectionTolerance * kDirectionTolerance)
      continue;
    const btVector3 rel = from - wheelFrom;
    const float along = rel.dot(wheelDir);
    if (along < -kLineTolerance || (rel - wheelDir * along).length2() > kLineTolerance * kLineTolerance)
      continue;
    offset = std::max(0.f, along);
    // Long enough for the wheel and a little more, and for the ray when it is short.
    const float wanted = std::max(reach + kProbeExtra, std::min(offset + length, 4 * (reach + kProbeExtra)));
    return &probe(*ws, wheelFrom, wheelDir, wanted);  // never one that skips a body
  }
  return nullptr;
}

}  // namespace offroad
