// The wheels' suspension and tyre maths, run once per physics step before the Bullet world is stepped.
//
// Each wheel casts a ray down its suspension. The suspension is a spring carrying the wheel's share of the
// body's weight plus a damper solved implicitly, so stiff dampers stay stable at the 0.02 s step; it pushes
// along the ground normal. The tyre is solved in kSubSteps sub-steps (engine torque and spin damping
// applied in each), kPassesPerSubStep Gauss-Seidel passes over the body's wheels per sub-step, as a pair
// of velocity constraints (along and across the tyre) on the body and the wheel's spin, the way a
// rigid-body solver treats contact friction:
//   - above ~1.5 m/s the constraint is soft: the impulse follows the friction curve at the current slip,
//     solved implicitly (the slip used is the one the impulse leaves behind), so it cannot overshoot;
//   - below ~0.5 m/s it becomes rigid (static friction): the contact is held still up to the curve's peak,
//     which is what keeps a parked vehicle from creeping; between the two the impulses are blended;
//   - the two directions share the friction ellipse of the load; a braked wheel that the brake can hold is
//     solved as held, so the body, not the light wheel, takes the friction.
// All of a step's impulses are summed per body and handed to Bullet as one impulse and torque impulse,
// together with the gravity of the step, which the solve already accounted for.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/RayQuery.h"
#include "platform/physics/detail/TyreFriction.h"

namespace offroad {

namespace {

using tyre::settledSlipVelocity;
using tyre::SlipMeasure;

constexpr int kSubSteps = 2;
constexpr int kPassesPerSubStep = 2;
/// Slip denominators never fall below this ground speed, metres per second.
constexpr float kSlipSpeedFloor = 1.f;
/// Below the first speed tyre grip is static; at the second it follows the slip curves (m/s).
constexpr float kStaticSpeed = 0.5f;
constexpr float kDynamicSpeed = 1.5f;
/// Bottomed-out suspension pushes the body back out at this fraction of the overlap per step, at most
/// kMaxBumpStopSpeed metres per second.
constexpr float kBumpStopBias = 0.2f;
constexpr float kMaxBumpStopSpeed = 2.f;
constexpr float kMaxForwardSlip = 10.f;

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

// Velocity state of one body while its wheels are solved.
struct SolverBody {
  btRigidBody* rb = nullptr;
  btVector3 v, w, com;
  float invMass = 0;
  btMatrix3x3 invI;
  btVector3 linearTotal{0, 0, 0}, angularTotal{0, 0, 0};

  btVector3 velocityAt(const btVector3& p) const { return v + w.cross(p - com); }
  float invMassAlong(const btVector3& dir, const btVector3& p) const {
    const btVector3 rn = (p - com).cross(dir);
    return invMass + rn.dot(invI * rn);
  }
  void applyImpulse(const btVector3& j, const btVector3& p) {
    const btVector3 moment = (p - com).cross(j);
    v += j * invMass;
    w += invI * moment;
    linearTotal += j;
    angularTotal += moment;
  }
};

// One wheel's contact for the step.
struct TyreContact {
  WheelState* ws = nullptr;
  bool grounded = false;
  btVector3 point, apply, normal, up, fwd, side;
  btRigidBody* ground = nullptr;              // dynamic ground body, pushed back
  const btRigidBody* movingGround = nullptr;  // any body under the wheel (its velocity counts)
  float radius = 0.5f, inertia = 1, load = 0;
  float motor = 0, brake = 0, damping = 0;
  WheelFrictionCurve fwdCurve, sideCurve;
  // Impulses accumulated within the current sub-step.
  float accX = 0, accY = 0, accBrake = 0;
  // Fixed for the step: lever arm from the centre of mass, the body's turn per unit impulse along and
  // across the tyre, and its inverse mass in those directions.
  btVector3 arm, turnX, turnY;
  float kxBody = 0, kyBody = 0;
  btVector3 groundVel{0, 0, 0};

  btVector3 groundVelocity() const {
    return movingGround
               ? movingGround->getVelocityInLocalPoint(point - movingGround->getCenterOfMassPosition())
               : btVector3(0, 0, 0);
  }
};

float peakOf(const WheelFrictionCurve& c) {
  return std::max({c.extremumValue, c.asymptoteValue, 0.f});
}

void solveTyre(TyreContact& c, SolverBody& b, float h) {
  WheelState& ws = *c.ws;
  const btVector3 vc = b.v + b.w.cross(c.arm) - c.groundVel;
  const float vx = vc.dot(c.fwd), vy = vc.dot(c.side);
  const float denom = std::max(std::fabs(vx), kSlipSpeedFloor);
  const float staticShare =
      1 - clamp01((std::sqrt(vx * vx + vy * vy) - kStaticSpeed) / (kDynamicSpeed - kStaticSpeed));

  // The brake first takes out the spin it can.
  const float brakeLimit = c.brake * h;
  // Brake impulse towards the wanted one within what the brake has left; returns exactly `wanted` when
  // the brake can give it all.
  auto brakeTowardsZero = [&](float wanted) {
    const float next = c.accBrake + wanted;
    if (next >= -brakeLimit && next <= brakeLimit) {
      c.accBrake = next;
      return wanted;
    }
    const float clamped = std::clamp(next, -brakeLimit, brakeLimit);
    const float used = clamped - c.accBrake;
    c.accBrake = clamped;
    return used;
  };
  bool held = false;
  if (c.brake > 0) {
    const float wanted = -ws.omega * c.inertia;
    const float used = brakeTowardsZero(wanted);
    held = used == wanted;
    ws.omega = held ? 0.f : ws.omega + used / c.inertia;
  }

  // Each direction settles where the impulse matches the friction curve at the slip it leaves (solved
  // exactly for this wheel, Gauss-Seidel across wheels); at low speed it is blended into a rigid hold.
  auto totalImpulse = [&](float current, float accumulated, float k, float load,
                          const WheelFrictionCurve& curve, SlipMeasure measure) {
    const float uFree = current - k * accumulated;
    const float rigid = -uFree / k;
    if (staticShare >= 1) return rigid;
    const float soft = (settledSlipVelocity(uFree, k, load * h, curve, denom, measure) - uFree) / k;
    return soft + (rigid - soft) * staticShare;
  };

  // Along the tyre: slip velocity of the tread over the ground.
  const float r = c.radius;
  const float kx = c.kxBody + (held ? 0.f : r * r / c.inertia);
  const float loadX = c.load * std::max(0.f, c.fwdCurve.stiffness);
  const float totalX = totalImpulse(vx - ws.omega * r, c.accX, kx, loadX, c.fwdCurve, SlipMeasure::Ratio);
  const float dx = totalX - c.accX;

  // Across the tyre.
  const float ky = c.kyBody;
  const float loadY = c.load * std::max(0.f, c.sideCurve.stiffness);
  const float totalY = totalImpulse(vy, c.accY, ky, loadY, c.sideCurve, SlipMeasure::Angle);
  const float dy = totalY - c.accY;

  // Both share the friction ellipse of the load over this sub-step.
  const float limX = loadX * peakOf(c.fwdCurve) * h, limY = loadY * peakOf(c.sideCurve) * h;
  float nx = c.accX + dx, ny = c.accY + dy;
  const float ex = limX > 0 ? nx / limX : 0.f, ey = limY > 0 ? ny / limY : 0.f;
  if (limX <= 0) nx = 0;
  if (limY <= 0) ny = 0;
  const float e = ex * ex + ey * ey;
  if (e > 1) {
    const float k = 1 / std::sqrt(e);
    nx *= k;
    ny *= k;
  }
  const float appliedX = nx - c.accX, appliedY = ny - c.accY;
  c.accX = nx;
  c.accY = ny;
  const btVector3 j = c.fwd * appliedX + c.side * appliedY;
  b.v += j * b.invMass;
  b.w += c.turnX * appliedX + c.turnY * appliedY;
  b.linearTotal += j;
  b.angularTotal += c.arm.cross(j);
  if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());

  // The ground's push turns the wheel back; a held wheel hands it to the brake as far as the brake goes.
  const float spinImpulse = -appliedX * r;
  if (held) {
    const float absorbed = brakeTowardsZero(-spinImpulse);
    ws.omega = absorbed == -spinImpulse ? 0.f : (spinImpulse + absorbed) / c.inertia;
  } else {
    ws.omega += spinImpulse / c.inertia;
  }
}

}  // namespace

void PhysicsWorldImpl::stepWheels(float dt) {
  // Wheels grouped by the body they push, in registration order.
  std::vector<std::pair<BodyState*, std::vector<WheelState*>>> groups;
  for (WheelState* ws : wheels) {
    WheelCollider& wc = ws->owner;
    // The body is looked up again only when something was added, removed or switched, or the wheel was
    // moved to another object.
    if (ws->bodyEpoch != topologyEpoch || !ws->body ||
        !wc.transform().isChildOf(ws->body->owner.transform())) {
      Rigidbody* found = wc.attachedRigidbody();
      ws->body = found && found->state_->world ? found->state_.get() : nullptr;
      ws->bodyEpoch = topologyEpoch;
    }
    BodyState* bs = wc.isActiveAndEnabled() ? ws->body : nullptr;
    if (!bs || !bs->inWorld || bs->owner.isKinematic()) {
      ws->grounded = false;
      ws->hitCollider.reset();
      ws->extension = std::max(0.f, finiteOr(wc.suspensionDistance, 0));
      continue;
    }
    auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == bs; });
    if (it == groups.end()) {
      groups.push_back({bs, {}});
      it = groups.end() - 1;
    }
    it->second.push_back(ws);
  }

  const btVector3 g = bt::vec(gravity);
  for (auto& [bs, group] : groups) {
    btRigidBody& rb = *bs->body;
    const Rigidbody& body = bs->owner;
    rb.forceActivationState(DISABLE_DEACTIVATION);
    SolverBody sb;
    sb.rb = &rb;
    sb.invMass = rb.getInvMass();
    sb.com = rb.getCenterOfMassPosition();
    sb.invI = body.freezeRotation() ? btMatrix3x3(0, 0, 0, 0, 0, 0, 0, 0, 0) : rb.getInvInertiaTensorWorld();
    // The velocity the body will have after this step's gravity and script forces, before the wheels.
    const btVector3 gravityStep = body.useGravity() ? g * dt : btVector3(0, 0, 0);
    sb.v =
        rb.getLinearVelocity() + gravityStep + (bt::vec(bs->force) * dt + bt::vec(bs->impulse)) * sb.invMass;
    sb.w = rb.getAngularVelocity() + sb.invI * (bt::vec(bs->torque) * dt + bt::vec(bs->angularImpulse));
    const float sprung = body.mass() / static_cast<float>(group.size());
    const float gravityAlong = body.useGravity() ? 1.f : 0.f;

    std::vector<TyreContact> contacts(group.size());
    for (size_t i = 0; i < group.size(); ++i) {
      WheelState& ws = *group[i];
      WheelCollider& wc = ws.owner;
      TyreContact& c = contacts[i];
      c.ws = &ws;
      ws.sprungMass = sprung;
      const float motor = finiteOr(wc.motorTorque, 0), brake = finiteOr(wc.brakeTorque, 0);
      const float steer = finiteOr(wc.steerAngle, 0);
      if ((motor != wc.motorTorque || brake != wc.brakeTorque || steer != wc.steerAngle) && !ws.warnedInput) {
        ws.warnedInput = true;
        log("physics: wheel " + wc.gameObject().name + " got a non-finite torque or steering angle; using 0");
      }
      if (!std::isfinite(ws.omega)) ws.omega = 0;
      const Transform& t = wc.transform();
      const float scaleY = std::fabs(t.lossyScale().y);
      c.radius = std::max(1e-3f, finiteOr(wc.radius, 0.5f) * scaleY);
      const float travel = std::max(0.f, finiteOr(wc.suspensionDistance, 0)) * scaleY;
      c.inertia = std::max(1e-3f, 0.5f * std::max(0.f, finiteOr(wc.mass, 20)) * c.radius * c.radius);
      c.motor = motor;
      c.brake = std::max(0.f, brake);
      c.damping = std::max(0.f, finiteOr(wc.wheelDampingRate, 0));
      c.fwdCurve = wc.forwardFriction;
      c.sideCurve = wc.sidewaysFriction;

      const btVector3 mount = bt::vec(t.transformPoint(wc.center));
      c.up = bt::vec(t.up()).normalized();
      const btVector3 end = mount - c.up * (travel + c.radius);
      RayCandidate ray;
      const bool hasHit = castRayClosest(
          world, mount, end,
          [&](const btCollisionObject& o) {
            return &o != &rb && !(o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
          },
          [](const btCollisionObject&, int) { return true; }, ray);
      if (!hasHit) {
        ws.grounded = false;
        ws.hitCollider.reset();
        ws.extension = travel;
        continue;
      }
      const float hitDistance = ray.fraction * (travel + c.radius);
      const float compression = travel + c.radius - hitDistance;
      ws.extension = std::clamp(hitDistance - c.radius, 0.f, travel);
      c.point = mount + (end - mount) * ray.fraction;
      c.normal = ray.normal;
      if (c.normal.dot(c.up) < 0) c.normal = -c.normal;
      c.apply = c.point + c.up * finiteOr(wc.forceAppPointDistance, 0);
      if (const btRigidBody* other = btRigidBody::upcast(ray.object)) {
        c.movingGround = other;
        if (!other->isStaticOrKinematicObject()) c.ground = const_cast<btRigidBody*>(other);
      }
      const btVector3 heading =
          bt::vec(t.rotation() * (Quat::angleAxis(steer, Vec3::up()) * Vec3::forward()));
      c.fwd = heading - c.normal * heading.dot(c.normal);
      if (c.fwd.length2() < 1e-8f) {
        ws.grounded = false;
        ws.hitCollider.reset();
        continue;
      }
      c.fwd.normalize();
      c.side = c.normal.cross(c.fwd);
      c.grounded = true;

      // Suspension: spring (with the wheel's share of the weight) and implicit damper. The compression is
      // measured along the mount's up axis; the force acts along the ground normal, as the suspension arms
      // take up any part across it.
      const JointSpring& spring = wc.suspensionSpring;
      const float k = std::max(0.f, finiteOr(spring.spring, 0)),
                  damper = std::max(0.f, finiteOr(spring.damper, 0));
      const float rest = clamp01(finiteOr(spring.targetPosition, 0.5f)) * travel;
      const float weight = sprung * std::max(0.f, -g.dot(c.up)) * gravityAlong;
      const float springForce = weight + k * (std::min(compression, travel) - rest);
      const float relUp = (sb.velocityAt(c.apply) - c.groundVelocity()).dot(c.normal);
      const float kUp = sb.invMassAlong(c.normal, c.apply);
      float impulse = std::max(0.f, (springForce * dt - damper * dt * relUp) / (1 + damper * dt * kUp));
      if (compression > travel) {
        const float bias = std::min((compression - travel) * kBumpStopBias / dt, kMaxBumpStopSpeed);
        const float after = relUp + kUp * impulse;
        if (after < bias && kUp > 0) impulse += (bias - after) / kUp;
      }
      const btVector3 j = c.normal * impulse;
      sb.applyImpulse(j, c.apply);
      if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
      c.load = impulse / dt;
      c.arm = c.apply - sb.com;
      c.turnX = sb.invI * c.arm.cross(c.fwd);
      c.turnY = sb.invI * c.arm.cross(c.side);
      c.kxBody = sb.invMass + c.arm.cross(c.fwd).dot(c.turnX);
      c.kyBody = sb.invMass + c.arm.cross(c.side).dot(c.turnY);
      c.groundVel = c.groundVelocity();
      ws.hitCollider.reset(colliderOf(ray.object, ray.child));
    }

    const float h = dt / kSubSteps;
    for (int s = 0; s < kSubSteps; ++s) {
      for (TyreContact& c : contacts) {
        WheelState& ws = *c.ws;
        // Engine torque and spin damping (implicit), then, in the air, the brake.
        ws.omega = (ws.omega + c.motor * h / c.inertia) / (1 + c.damping * h / c.inertia);
        c.accX = c.accY = c.accBrake = 0;
        if (!c.grounded) {
          const float stop = c.brake * h / c.inertia;
          ws.omega = std::fabs(ws.omega) <= stop ? 0.f : ws.omega - std::copysign(stop, ws.omega);
        }
      }
      for (int pass = 0; pass < kPassesPerSubStep; ++pass)
        for (TyreContact& c : contacts)
          if (c.grounded) solveTyre(c, sb, h);
    }

    for (TyreContact& c : contacts) {
      WheelState& ws = *c.ws;
      ws.spinAngle = wrapDegrees(ws.spinAngle + ws.omega * dt * kRadToDeg);
      ws.grounded = c.grounded;
      if (!c.grounded) continue;
      const btVector3 vc = sb.velocityAt(c.apply) - c.groundVel;
      const float vx = vc.dot(c.fwd), vy = vc.dot(c.side);
      const float denom = std::max(std::fabs(vx), kSlipSpeedFloor);
      WheelHit& hit = ws.hit;
      hit.point = bt::vec(c.point);
      hit.normal = bt::vec(c.normal);
      hit.forwardDir = bt::vec(c.fwd);
      hit.sidewaysDir = bt::vec(c.side);
      hit.force = c.load;
      hit.forwardSlip = std::clamp((ws.omega * c.radius - vx) / denom, -kMaxForwardSlip, kMaxForwardSlip);
      hit.sidewaysSlip = std::atan(vy / denom);
    }

    if (sb.linearTotal.length2() > 0) rb.applyCentralImpulse(sb.linearTotal);
    if (sb.angularTotal.length2() > 0) rb.applyTorqueImpulse(sb.angularTotal);
  }
}

}  // namespace offroad
