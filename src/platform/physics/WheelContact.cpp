// Each wheel's contact for the step: its ground from its probe, the suspension's push, the tyre's axes on the
// ground and the body's response at the contact, and which body the wheel belongs to. WheelSolver.cpp then
// solves the tyres.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/TyreContact.h"

namespace offroad {

namespace {

/// Bottomed-out suspension pushes the body back out at this fraction of the overlap per step, at most
/// kMaxBumpStopSpeed metres per second.
constexpr float kBumpStopBias = 0.2f;
constexpr float kMaxBumpStopSpeed = 2.f;
/// A fast wheel's path (WheelLine::sweep) is looked at in samples at most kPathSpacing radii apart, and at
/// most kMaxPathSamples of them.
constexpr float kPathSpacing = 0.75f;
constexpr int kMaxPathSamples = 4;

// Nearest solid hit within `reach` below `from` that is not the body, metres; `reach` when none.
float groundDistance(const RayCandidates& candidates, const btVector3& from, const btVector3& down, float reach,
                     const btCollisionObject* self) {
  static thread_local std::vector<RayCandidate> hits;
  hits.clear();
  castRayAllAmong(candidates, from, from + down * reach, hits);
  float nearest = reach;
  for (const RayCandidate& hit : hits) {
    if (hit.object == self || (hit.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      continue;
    nearest = std::min(nearest, hit.fraction * reach);
  }
  return nearest;
}

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

}  // namespace

// Finds the wheel's ground for the step and fills in its contact; false when it is in the air.
bool PhysicsWorldImpl::gatherContact(WheelState& ws, const WheelLine& line, const SolverBody& sb, float sprung,
                                     float dt, const RayCandidates& candidates, TyreContact& c) {
  WheelCollider& wc = ws.owner;
  c.ws = &ws;
  c.load = 0;
  c.held = false;
  c.ground = nullptr;
  c.movingGround = nullptr;
  ws.sprungMass = sprung;
  const float motor = finiteOr(wc.motorTorque, 0), brake = finiteOr(wc.brakeTorque, 0);
  const float steer = finiteOr(wc.steerAngle, 0);
  if ((motor != wc.motorTorque || brake != wc.brakeTorque || steer != wc.steerAngle) && !ws.warnedInput) {
    ws.warnedInput = true;
    log("physics: wheel " + wc.gameObject().name + " got a non-finite torque or steering angle; using 0");
  }
  if (!std::isfinite(ws.omega)) ws.omega = 0;
  const btVector3& mount = line.from;
  const btVector3& down = line.dir;
  const float reach = line.reach;
  const WheelFrame& frame = ws.frame;
  WheelSettings& set = ws.settings;
  if (!set.matches(wc, frame.scaleY)) set.refresh(wc, frame.scaleY);
  c.radius = set.radius;
  const float travel = set.travel;
  c.inertia = set.inertia;
  c.invInertia = set.invInertia;
  c.motor = motor;
  c.brake = std::max(0.f, brake);
  c.braked = c.brake > 0;
  c.damping = set.damping;
  c.fwdCurve = set.forward;
  c.sideCurve = set.sideways;
  c.fwdNormalized = set.forwardNormalized;
  c.sideNormalized = set.sidewaysNormalized;
  c.fwdExtremum = set.forwardExtremum;
  c.sideExtremum = set.sidewaysExtremum;
  c.grounded = false;

  c.up = -down;
  // The nearest solid hit within reach that is not the body itself.
  const GroundProbe& p = probe(ws, mount, down, reach, &candidates, line.stamp);
  const RayCandidate* ground = nullptr;
  for (const RayCandidate& hit : p.hits) {
    if (hit.fraction * p.length > reach) break;
    if (hit.object == sb.rb || (hit.object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
      continue;
    ground = &hit;
    break;
  }
  if (!ground) {
    ws.grounded = false;
    ws.hitCollider.reset();
    ws.hitColliderSeen = nullptr;
    ws.extension = travel;
    return false;
  }
  const float hitDistance = std::min(ground->fraction * p.length, reach);
  const float compression = reach - hitDistance;
  // A fast wheel also looks along the path its mount covers this step: the most the ground there would
  // compress it (a kerb, the foot of a ramp).
  float pathCompression = compression;
  const float sweep = line.sweep.length();
  if (sweep > 0) {
    const int samples =
        std::clamp(static_cast<int>(std::ceil(sweep / (kPathSpacing * c.radius))), 1, kMaxPathSamples);
    for (int i = 1; i <= samples; ++i) {
      const btVector3 at = mount + line.sweep * (static_cast<float>(i) / static_cast<float>(samples));
      const float distance = groundDistance(candidates, at, down, reach, sb.rb);
      pathCompression = std::max(pathCompression, reach - distance);
    }
  }
  ws.extension = std::clamp(hitDistance - c.radius, 0.f, travel);
  c.point = mount + down * hitDistance;
  c.normal = ground->normal;
  if (c.normal.dot(c.up) < 0) c.normal = -c.normal;
  c.apply = c.point + c.up * set.forceApp;
  c.movingGround = nullptr;
  c.ground = nullptr;
  if (const btRigidBody* other = btRigidBody::upcast(ground->object)) {
    c.movingGround = other;
    if (!other->isStaticOrKinematicObject()) c.ground = const_cast<btRigidBody*>(other);
  }
  if (steer != ws.steerSeen) {
    ws.steerSeen = steer;
    ws.steerSin = std::sin(steer * kDegToRad);
    ws.steerCos = std::cos(steer * kDegToRad);
  }
  const btVector3 heading = *line.carrierBasis * bt::vec(frame.forward * ws.steerCos + frame.right * ws.steerSin);
  c.fwd = heading - c.normal * heading.dot(c.normal);
  if (c.fwd.length2() < 1e-8f) {
    ws.grounded = false;
    ws.hitCollider.reset();
    ws.hitColliderSeen = nullptr;
    return false;
  }
  c.fwd.normalize();
  c.side = c.normal.cross(c.fwd);
  c.grounded = true;

  // Suspension: spring (with the wheel's share of the weight) and implicit damper. The compression is
  // measured along the mount's up axis; the force acts along the ground normal, as the suspension arms
  // take up any part across it.
  const float k = set.spring, damper = set.damper, rest = set.rest;
  const btVector3 g = bt::vec(gravity);
  const float weight = sb.rb && ws.body->owner.useGravity() ? sprung * std::max(0.f, -g.dot(c.up)) : 0.f;
  const float springForce = weight + k * (std::min(compression, travel) - rest);
  c.springImpulse = springForce * dt;
  c.damperStep = damper * dt;
  c.groundVel = c.groundVelocity();
  c.relUp = (sb.velocityAt(c.apply) - c.groundVel).dot(c.normal);
  // Bump stop. Bottomed out: pushed back out gently, and lifted over whatever rises along the path within
  // the step. Otherwise it holds the wheel at the end of its travel, however fast the ground comes at it
  // (a landing, the foot of a ramp): the contact may close in by only the travel left along the path.
  // The suspension's impulses only push, so a stop the free contact speed already keeps is never needed.
  const float rise = (pathCompression - compression) / dt;
  if (compression > travel) {
    c.bumpStop = true;
    c.bumpBias = std::min((compression - travel) * kBumpStopBias / dt, kMaxBumpStopSpeed) + rise;
  } else {
    c.bumpBias = (pathCompression - travel) / dt;
    c.bumpStop = c.relUp < c.bumpBias;
  }
  c.arm = c.apply - sb.com;
  c.crossN = c.arm.cross(c.normal);
  c.turnN = sb.invI * c.crossN;
  c.crossX = c.arm.cross(c.fwd);
  c.crossY = c.arm.cross(c.side);
  c.turnX = sb.invI * c.crossX;
  c.turnY = sb.invI * c.crossY;
  c.kxBody = sb.invMass + c.crossX.dot(c.turnX);
  c.kyBody = sb.invMass + c.crossY.dot(c.turnY);
  c.invKyBody = 1 / c.kyBody;
  // The handle is set again only when the ground changed (setting it costs more than the check).
  Collider* under = colliderOf(ground->object, ground->child);
  if (ws.hitColliderSeen != under || !ws.hitCollider) {
    ws.hitCollider.reset(under);
    ws.hitColliderSeen = under;
  }
  return true;
}

BodyState* PhysicsWorldImpl::bodyOf(WheelState& ws) const {
  // Looked up again only when something was added, removed or switched, or the wheel was moved to another
  // object.
  WheelCollider& wc = ws.owner;
  if (ws.bodyEpoch != topologyEpoch || !ws.body || !wc.transform().isChildOf(ws.body->owner.transform())) {
    Rigidbody* found = wc.attachedRigidbody();
    ws.body = found && found->state_->world ? found->state_.get() : nullptr;
    ws.bodyEpoch = topologyEpoch;
  }
  return ws.body;
}

}  // namespace offroad
