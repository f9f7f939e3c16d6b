// The wheels' suspension and tyre maths, run once per physics step before the Bullet world is stepped.
//
// Each wheel reads its ground from its probe (every hit down its suspension line, shared with the scripts
// that cast the same ray; WheelContact.cpp fills in its contact). The suspension is a spring carrying the wheel's share of the body's weight plus
// a damper solved implicitly, so stiff dampers stay stable at the 0.02 s step; it pushes along the ground
// normal. The tyre is solved in kSubSteps sub-steps (engine torque and spin damping applied in each), up to
// kPassesPerSubStep passes per sub-step, as a pair of velocity constraints (along and across the tyre) on
// the body and the wheel's spin, the way a rigid-body solver treats contact friction:
//   - above ~1.5 m/s the constraint is soft: the impulse follows the combined-slip law (TyreFriction.h) at
//     the slip it leaves behind (solved implicitly), so it cannot overshoot;
//   - below ~0.5 m/s it becomes rigid (static friction): the contact is held still up to the curve's peak,
//     which is what keeps a parked vehicle from creeping; between the two the impulses are blended;
//   - the two directions stay within the friction ellipse of the load; a braked wheel that the brake can
//     hold is solved as held, so the body, not the light wheel, takes the friction. Rolling resistance
//     works on the spin like a small brake, so a coasting vehicle slows down and then stands.
// A body's wheels are solved together (WheelCoupling.h), never one after another, so no wheel is favoured
// by the order the wheels were added in, and a left-right symmetric vehicle drives straight.
// All of a step's impulses are summed per body and handed to Bullet as one impulse and torque impulse,
// together with the gravity of the step, which the solve already accounted for.
#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/TyreContact.h"
#include "platform/physics/detail/TyreFriction.h"
#include "platform/physics/detail/WheelCoupling.h"

namespace offroad {

namespace {

/// Sub-steps of the tyre solve: one while every tyre rolls well inside its grip, more while a wheel brakes
/// or slips past half its curve's extremum (its spin then changes quickly within a step).
constexpr int kSubSteps = 1;
constexpr int kFineSubSteps = 2;
constexpr float kFineSlip = 0.5f;
constexpr int kPassesPerSubStep = 1;
/// A mount that crosses more than this share of its wheel's radius in a step looks at the ground along its
/// path as well (WheelContact.cpp): at 60 m/s a wheel covers over a metre a step, more than a kerb is deep.
constexpr float kPathShare = 0.5f;
/// Slip denominators never fall below this ground speed, metres per second.
constexpr float kSlipSpeedFloor = 1.f;
/// Below the first speed tyre grip is static; at the second it follows the slip curves (m/s).
constexpr float kStaticSpeed = 0.5f;
constexpr float kDynamicSpeed = 1.5f;
constexpr float kMaxForwardSlip = 10.f;
/// A later pass is skipped when the coupling moved no wheel's impulse by more than this share of what it
/// has (plus a thousandth of its load over the sub-step): the pass has converged.
constexpr float kConvergedShare = 0.03f;

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

float peakOf(const WheelFrictionCurve& c) {
  return std::max({c.extremumValue, c.asymptoteValue, 0.f});
}

// Brake impulse towards the wanted one within what the brake has left over the sub-step (limit, N m s);
// returns exactly `wanted` when the brake can give it all.
float brakeTowardsZero(TyreContact& c, float limit, float wanted) {
  const float next = c.accBrake + wanted;
  if (next >= -limit && next <= limit) {
    c.accBrake = next;
    return wanted;
  }
  const float clamped = std::clamp(next, -limit, limit);
  const float used = clamped - c.accBrake;
  c.accBrake = clamped;
  return used;
}

// How much a tyre direction's settled impulse changes per m/s that others add to its free slip speed:
// the secant of its law at the current point, or the law's slope at zero slip when there is no slip.
// `rigid` is 1 / k.
float responseOf(float uFree, float total, float k, float rigid, float loadTimesH, const WheelFrictionCurve& curve,
                 float denom, float staticShare) {
  if (std::fabs(uFree) > 1e-6f) return std::clamp(-total / uFree, 0.f, rigid);
  const float grip = loadTimesH * 2 * curve.extremumValue / std::max(curve.extremumSlip, 1e-4f) / denom;
  const float soft = grip > 0 ? grip / (1 + k * grip) : 0.f;
  return soft + (rigid - soft) * staticShare;
}

// First half of a wheel's tyre pass, against the body state all wheels of the pass share: the brake takes
// out the spin it can, then both directions settle together where the impulses match the combined-slip law
// at the slip they leave (solved exactly for this wheel alone); at low speed they are blended into a rigid
// hold.
void wantedTyreImpulse(TyreContact& c, const SolverBody& b, float h) {
  WheelState& ws = *c.ws;
  const btVector3 vc = b.v + b.w.cross(c.arm) - c.groundVel;
  const float vx = vc.dot(c.fwd), vy = vc.dot(c.side);
  const float denom = std::max(std::fabs(vx), kSlipSpeedFloor);
  const float speed2 = vx * vx + vy * vy;
  const float staticShare =
      speed2 >= kDynamicSpeed * kDynamicSpeed
          ? 0.f
          : 1 - clamp01((std::sqrt(speed2) - kStaticSpeed) / (kDynamicSpeed - kStaticSpeed));

  // Along the tyre: slip velocity of the tread over the ground; across it.
  const float r = c.radius;
  c.ky = c.kyBody;
  const float loadX = c.load * std::max(0.f, c.fwdCurve.stiffness);
  const float loadY = c.load * std::max(0.f, c.sideCurve.stiffness);
  c.limX = loadX * peakOf(c.fwdCurve) * h;
  c.limY = loadY * peakOf(c.sideCurve) * h;
  // Both directions settled for a wheel whose spin moves as `omega` says, held still (`held`) or free.
  float uFreeX = 0, uFreeY = 0, totalX = 0, totalY = 0, invKx = 0;
  const float invKy = c.invKyBody;
  auto solve = [&](float omega, bool held) {
    c.kx = c.kxBody + (held ? 0.f : r * r * c.invInertia);
    invKx = 1 / c.kx;
    uFreeX = vx - omega * r - c.kx * c.accX;
    uFreeY = vy - c.ky * c.accY;
    const float rigidX = -uFreeX * invKx, rigidY = -uFreeY * invKy;
    totalX = rigidX;
    totalY = rigidY;
    if (staticShare < 1) {
      tyre::SlipAxis along{uFreeX, c.fwdExtremum * denom, c.kx * loadX * h, &c.fwdNormalized};
      tyre::SlipAxis across{uFreeY, c.sideExtremum * denom, c.ky * loadY * h, &c.sideNormalized};
      float ux = 0, uy = 0;
      ws.lastSigma = tyre::settleCombined(along, across, ws.lastSigma, ux, uy);
      const float softX = (ux - uFreeX) * invKx, softY = (uy - uFreeY) * invKy;
      totalX = softX + (rigidX - softX) * staticShare;
      totalY = softY + (rigidY - softY) * staticShare;
    }
  };

  // The brake holds the wheel when it can take out its spin and also the turn the tyre's grip gives it;
  // otherwise the wheel turns, slowed by what the brake has (a small brake such as rolling resistance
  // never locks a wheel the ground is turning).
  c.held = false;
  bool solved = false;
  if (c.brake > 0) {
    const float limit = c.brake * h;
    const float stop = -ws.omega * c.inertia;
    if (std::fabs(c.accBrake + stop) <= limit) {
      solve(0, true);
      const float grip = std::clamp(totalX, -c.limX, c.limX) - c.accX;
      if (std::fabs(c.accBrake + stop + grip * r) <= limit) {
        brakeTowardsZero(c, limit, stop);
        ws.omega = 0;
        c.held = true;
        solved = true;
      }
    }
    if (!c.held) ws.omega += brakeTowardsZero(c, limit, stop) * c.invInertia;
  }
  if (!solved) solve(ws.omega, false);
  c.wantX = totalX - c.accX;
  c.wantY = totalY - c.accY;
  c.respX = responseOf(uFreeX, totalX, c.kx, invKx, loadX * h, c.fwdCurve, denom, staticShare);
  c.respY = responseOf(uFreeY, totalY, c.ky, invKy, loadY * h, c.sideCurve, denom, staticShare);
}

// Second half: the change of impulse the coupled solve settled on, kept in the friction ellipse of the load
// over this sub-step, goes to the body, a dynamic ground body and the wheel's spin.
void applyTyreImpulse(TyreContact& c, SolverBody& b, float h, float dx, float dy) {
  WheelState& ws = *c.ws;
  float nx = c.accX + dx, ny = c.accY + dy;
  const float ex = c.limX > 0 ? nx / c.limX : 0.f, ey = c.limY > 0 ? ny / c.limY : 0.f;
  if (c.limX <= 0) nx = 0;
  if (c.limY <= 0) ny = 0;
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
  const float spinImpulse = -appliedX * c.radius;
  if (c.held) {
    const float absorbed = brakeTowardsZero(c, c.brake * h, -spinImpulse);
    ws.omega = absorbed == -spinImpulse ? 0.f : (spinImpulse + absorbed) * c.invInertia;
  } else {
    ws.omega += spinImpulse * c.invInertia;
  }
}

// After a pass, whether another would change little: the wheels' coupling through the body moved each
// wheel's impulse only a little from what the wheel wanted on its own, so each wheel's law already holds
// at the speeds all of them left.
bool settled(const std::vector<TyreContact*>& rows, const std::vector<float>& x, float h) {
  for (size_t r = 0; r < rows.size(); ++r) {
    const TyreContact* c = rows[r];
    const float tolerance = kConvergedShare * (std::fabs(c->accX) + std::fabs(c->accY)) + 1e-3f * c->load * h;
    if (std::fabs(static_cast<float>(x[2 * r]) - c->wantX) > tolerance ||
        std::fabs(static_cast<float>(x[2 * r + 1]) - c->wantY) > tolerance)
      return false;
  }
  return true;
}

// Everything a body's wheels need for the step, kept per thread (worlds may be stepped on several) so that
// a step allocates nothing once warmed up.
struct StepScratch {
  std::vector<BodyState*> bodies;
  std::vector<std::vector<WheelState*>> wheelsOf;
  std::vector<TyreContact> contacts;
  RayCandidates nearWheels;
  std::vector<PhysicsWorldImpl::WheelLine> lines;
  CouplingScratch coupling;
};

// A wheel that pushes nothing this step: no contact, hanging at full travel.
void leaveUnloaded(WheelState& ws) {
  ws.grounded = false;
  ws.hitCollider.reset();
  ws.hitColliderSeen = nullptr;
  ws.extension = std::max(0.f, finiteOr(ws.owner.suspensionDistance, 0));
}

}  // namespace

void PhysicsWorldImpl::stepWheels(float dt) {
  static thread_local StepScratch scratch;
  // Wheels grouped by the body they push, bodies in the order their first wheel was registered.
  std::vector<BodyState*>& groupBodies = scratch.bodies;
  std::vector<std::vector<WheelState*>>& groupWheels = scratch.wheelsOf;
  groupBodies.clear();
  for (auto& list : groupWheels) list.clear();
  for (WheelState* ws : wheels) {
    WheelCollider& wc = ws->owner;
    BodyState* bs = wc.isActiveAndEnabled() ? bodyOf(*ws) : nullptr;
    if (!bs || !bs->inWorld || bs->owner.isKinematic()) {
      leaveUnloaded(*ws);
      continue;
    }
    if (bs->wheelGroupStep != steps + 1) {
      bs->wheelGroupStep = steps + 1;
      bs->wheelGroup = static_cast<int>(groupBodies.size());
      groupBodies.push_back(bs);
      if (groupWheels.size() < groupBodies.size()) groupWheels.emplace_back();
    }
    groupWheels[static_cast<size_t>(bs->wheelGroup)].push_back(ws);
  }

  const btVector3 g = bt::vec(gravity);
  // Nothing the wheels do here moves, adds or removes anything: one look at the world serves every probe.
  const WorldStamp now = stamp();
  CouplingScratch& coupling = scratch.coupling;
  std::vector<TyreContact*>& rows = coupling.rows;
  std::vector<float>& impulses = coupling.impulses;
  for (size_t gi = 0; gi < groupBodies.size(); ++gi) {
    BodyState* bs = groupBodies[gi];
    const std::vector<WheelState*>& group = groupWheels[gi];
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

    std::vector<TyreContact>& contacts = scratch.contacts;
    contacts.resize(group.size());  // gatherContact sets every field a step reads
    // One broadphase query for all of the body's wheels: what lies around their suspension lines.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    bool anyStale = false;
    std::vector<WheelLine>& lines = scratch.lines;
    lines.resize(group.size());
    const CarrierPose carrier = CarrierPose::of(body.transform());
    for (size_t i = 0; i < group.size(); ++i) {
      WheelLine& l = lines[i];
      wheelLine(*group[i], l.from, l.dir, l.reach, &carrier);
      l.carrierBasis = &carrier.basis;  // the wheel's frame is kept on its body (bodyOf)
      // Where the mount goes across its line this step; a fast wheel looks at the ground along it.
      const btVector3 v = sb.velocityAt(l.from);
      l.sweep = (v - l.dir * v.dot(l.dir)) * dt;
      const float least = kPathShare * std::max(0.f, finiteOr(group[i]->owner.radius, 0)) * group[i]->frame.scaleY;
      const bool sweeps = l.sweep.length2() > least * least;
      if (!sweeps) l.sweep.setZero();
      l.stamp = &now;
      // A probe still good for this wheel needs no candidates (one a script cast leaves out no body).
      if (!sweeps && probeValid(*group[i], l.from, l.dir, l.reach, now, &rb)) continue;
      anyStale = true;
      const btVector3 foot = l.from + l.dir * l.reach;
      lo.setMin(l.from);
      hi.setMax(l.from);
      lo.setMin(foot);
      hi.setMax(foot);
      if (sweeps) {
        lo.setMin(l.from + l.sweep);
        hi.setMax(l.from + l.sweep);
        lo.setMin(foot + l.sweep);
        hi.setMax(foot + l.sweep);
      }
    }
    if (anyStale) {
      scratch.nearWheels.gather(world, lo, hi, &rb);
    } else {
      // Every probe holds: no candidates, but none left over from another body either.
      scratch.nearWheels.objects.clear();
      scratch.nearWheels.skip = &rb;
      scratch.nearWheels.terrain = nullptr;
    }
    rows.clear();
    for (size_t i = 0; i < group.size(); ++i)
      if (gatherContact(*group[i], lines[i], sb, sprung, dt, scratch.nearWheels, contacts[i]))
        rows.push_back(&contacts[i]);

    if (!rows.empty()) {
      solveSuspension(rows, sb, coupling, impulses);
      for (size_t r = 0; r < rows.size(); ++r) {
        TyreContact& c = *rows[r];
        const btVector3 j = c.normal * impulses[r];
        sb.applyImpulse(j, c.apply);
        if (c.ground) c.ground->applyImpulse(-j, c.point - c.ground->getCenterOfMassPosition());
        c.load = impulses[r] / dt;
        // Rolling resistance: the tyre's share of its load, as a torque on the spin.
        c.brake += c.ws->settings.rollingResistance * c.load * c.radius;
      }
    }

    int subSteps = kSubSteps;
    for (const TyreContact& c : contacts)
      if (c.braked || c.ws->lastSigma > kFineSlip) subSteps = kFineSubSteps;
    const float h = dt / static_cast<float>(subSteps);
    for (int s = 0; s < subSteps; ++s) {
      for (TyreContact& c : contacts) {
        WheelState& ws = *c.ws;
        // Engine torque and spin damping (implicit), then, in the air, the brake.
        const float perInertia = h * c.invInertia;
        ws.omega = (ws.omega + c.motor * perInertia) / (1 + c.damping * perInertia);
        c.accX = c.accY = c.accBrake = 0;
        if (!c.grounded) {
          const float stop = c.brake * h / c.inertia;
          ws.omega = std::fabs(ws.omega) <= stop ? 0.f : ws.omega - std::copysign(stop, ws.omega);
        }
      }
      if (rows.empty()) continue;
      for (int pass = 0; pass < kPassesPerSubStep; ++pass) {
        for (TyreContact* c : rows) wantedTyreImpulse(*c, sb, h);
        coupleTyres(rows, sb, coupling);
        for (size_t r = 0; r < rows.size(); ++r)
          applyTyreImpulse(*rows[r], sb, h, static_cast<float>(coupling.x[2 * r]),
                           static_cast<float>(coupling.x[2 * r + 1]));
        if (settled(rows, coupling.x, h)) break;
      }
    }

    for (TyreContact& c : contacts) {
      WheelState& ws = *c.ws;
      ws.spinAngle += ws.omega * dt * kRadToDeg;
      if (ws.spinAngle < 0 || ws.spinAngle >= 360) ws.spinAngle = wrapDegrees(ws.spinAngle);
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
      hit.sidewaysSlip = tyre::fastAtan(vy / denom);
    }

    if (sb.linearTotal.length2() > 0) rb.applyCentralImpulse(sb.linearTotal);
    if (sb.angularTotal.length2() > 0) rb.applyTorqueImpulse(sb.angularTotal);
  }
}

}  // namespace offroad
