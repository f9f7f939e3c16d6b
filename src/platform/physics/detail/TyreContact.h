#pragma once
// What the wheel solver works with while it solves one body's wheels for a step: the body's velocity state
// and each wheel's ground contact. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/TyreFriction.h"

namespace offroad {

struct WheelState;

/// Velocity state of one body while its wheels are solved.
struct SolverBody {
  btRigidBody* rb = nullptr;
  btVector3 v, w, com;
  float invMass = 0;
  btMatrix3x3 invI;
  btVector3 linearTotal{0, 0, 0}, angularTotal{0, 0, 0};

  btVector3 velocityAt(const btVector3& p) const { return v + w.cross(p - com); }
  void applyImpulse(const btVector3& j, const btVector3& p) {
    const btVector3 moment = (p - com).cross(j);
    v += j * invMass;
    w += invI * moment;
    linearTotal += j;
    angularTotal += moment;
  }
};

/// One wheel's contact for the step.
struct TyreContact {
  WheelState* ws = nullptr;
  bool grounded = false;
  btVector3 point, apply, normal, up, fwd, side;
  btRigidBody* ground = nullptr;              // dynamic ground body, pushed back
  const btRigidBody* movingGround = nullptr;  // any body under the wheel (its velocity counts)
  float radius = 0.5f, inertia = 1, invInertia = 1, load = 0;
  /// Newton-metres: engine, brake plus rolling resistance (grounded), and spin damping (N m s / rad).
  float motor = 0, brake = 0, damping = 0;
  /// The wheel's own brake acts this step (rolling resistance aside).
  bool braked = false;
  WheelFrictionCurve fwdCurve, sideCurve;
  /// The two curves over normalized slip (TyreFriction.h), and their extremum slips (>= 1e-4).
  tyre::NormalizedCurve fwdNormalized{WheelFrictionCurve{}}, sideNormalized{WheelFrictionCurve{}};
  float fwdExtremum = 0.4f, sideExtremum = 0.2f;
  // Impulses accumulated within the current sub-step.
  float accX = 0, accY = 0, accBrake = 0;
  // Fixed for the step: lever arm from the centre of mass, the moment arms of unit impulses along and
  // across the tyre and the body's turn per unit impulse, and its inverse mass in those directions.
  btVector3 arm, crossX, crossY, turnX, turnY;
  float kxBody = 0, kyBody = 0, invKyBody = 0;
  btVector3 groundVel{0, 0, 0};
  // Suspension inputs of the step: spring impulse (weight share included), damper times step, contact
  // speed along the normal before any wheel pushes, the normal's moment arm and turn, and the bump stop's
  // wanted separation speed (negative: none).
  float springImpulse = 0, damperStep = 0, relUp = 0;
  /// The least speed (m/s) the contact must separate at along the normal after the step: positive to push a
  /// bottomed wheel back out or lift it over ground rising along its path, negative to let it close in by
  /// no more than the travel it has left. `bumpStop`: the free contact speed breaks it, so the body's stops
  /// are solved (every wheel's then counts).
  bool bumpStop = false;
  float bumpBias = 0;
  btVector3 crossN, turnN;
  // One tyre pass: whether the brake holds the wheel, the change of impulse this wheel wants on its own
  // along and across (N s), its response there (how much less impulse it wants per m/s of contact speed
  // that the others add, kg: 0 .. 1 / own inverse mass), its own inverse mass there (1/kg, the spin's part
  // included along), and its friction ellipse over the sub-step (N s).
  bool held = false;
  float wantX = 0, wantY = 0, respX = 0, respY = 0, kx = 0, ky = 0, limX = 0, limY = 0;

  btVector3 groundVelocity() const {
    return movingGround
               ? movingGround->getVelocityInLocalPoint(point - movingGround->getCenterOfMassPosition())
               : btVector3(0, 0, 0);
  }
};

}  // namespace offroad
