#pragma once
// A wheel with suspension and tyre friction, on a child object of a vehicle's Rigidbody. Every physics
// step it casts a ray from its mount point down its object's -y axis, and while the ray finds ground it
// pushes the body with its suspension and tyre forces. The wheel's object: +z is forward, +x the axle.
//
// The suspension carries an equal share of the body's weight per wheel at its target position and pushes
// along the ground normal; tyre grip comes from the friction curves times the suspension force (the
// ground's PhysicMaterial does not change it: lower the curves' stiffness for slippery ground). Grip is
// shared between the two directions (combined slip): a tyre braking or driving at its limit has little
// left to turn with, and a locked tyre slides.
// Determinism: the same inputs in the same order give the same motion. A body's wheels are solved together,
// so the order they were added in favours none of them: a left-right symmetric vehicle drives straight.
//
// Slip units: forward slip is (tyre surface speed - ground speed) / max(|ground speed|, 1 m/s), clamped
// to -10..10: 0 rolling freely, > 0 spinning under torque, -1 locked while sliding forward. Sideways slip
// is the slip angle in radians, atan(sideways speed / max(|forward speed|, 1 m/s)), -pi/2..pi/2, positive
// when the contact slides towards the wheel's right (+sidewaysDir).
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace offroad {

class Collider;
class Rigidbody;
struct WheelState;
struct PhysicsWorldImpl;

/// Tyre grip as a function of slip: rises smoothly from 0 to extremumValue at extremumSlip, falls
/// smoothly to asymptoteValue at asymptoteSlip and stays there. Values are multiples of the wheel's load;
/// stiffness scales the whole curve (the game lowers it on grass and sand).
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;

  /// Grip factor (multiple of load, before stiffness) at |slip|.
  float evaluate(float slip) const;
};

/// Suspension spring: newtons per metre of compression, newton-seconds per metre, and where the wheel
/// rests along its travel (0 fully extended, 1 fully compressed) under the body's share of weight.
struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
};

/// The ground contact of a wheel in the last physics step.
struct WheelHit {
  /// World contact point and surface normal.
  Vec3 point;
  Vec3 normal;
  /// Tyre directions on the ground plane: rolling direction (steering included) and its right.
  Vec3 forwardDir;
  Vec3 sidewaysDir;
  /// Suspension force pressing the tyre on the ground, newtons.
  float force = 0;
  /// See the slip units at the top of this header.
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  /// The collider under the wheel; valid until the end of the frame.
  Collider* collider = nullptr;
};

class WheelCollider final : public Behaviour {
 public:
  WheelCollider();
  ~WheelCollider() override;

  // Settings (read every physics step).
  /// Mount point in the object's own frame, metres. The wheel centre hangs below it by up to
  /// suspensionDistance.
  Vec3 center{};
  /// Kilograms (sets the wheel's spin inertia 0.5 x mass x radius^2), > 0.
  float mass = 20;
  /// Metres, > 0.
  float radius = 0.5f;
  /// Suspension travel, metres, >= 0. Radius and travel are scaled by the object's world scale in y.
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  /// Where suspension and tyre forces act, metres above the contact point along the wheel's up axis.
  float forceAppPointDistance = 0;
  /// Spin damping, newton-metres per radian per second.
  float wheelDampingRate = 0.25f;
  WheelFrictionCurve forwardFriction{0.4f, 1, 1.0f, 0.8f, 1};
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
  /// Rolling resistance of the tyre on the ground under it: the force resisting rolling as a share of the
  /// load, >= 0 (about 0.015 on asphalt, several times that on grass and sand). It works on the spin like a
  /// small brake, so a vehicle left rolling slows down and then stands.
  float rollingResistance = 0.015f;

  // Inputs (read every physics step). Non-finite values count as 0.
  /// Newton-metres; positive drives forward.
  float motorTorque = 0;
  /// Newton-metres, >= 0; holds the wheel still up to that torque.
  float brakeTorque = 0;
  /// Degrees about the wheel's up axis, positive turns to the right.
  float steerAngle = 0;

  // State.
  /// Spin in revolutions per minute, positive rolling forward.
  float rpm() const;
  bool isGrounded() const;
  /// The ground contact of the last step; false (and `hit` untouched) when the wheel is in the air.
  bool getGroundHit(WheelHit& hit) const;
  /// World placement of the wheel's centre and its rotation (steering and spin included).
  void getWorldPose(Vec3& position, Quat& rotation) const;
  /// The body the wheel pushes (nearest Rigidbody on this object or a parent), or nullptr.
  Rigidbody* attachedRigidbody() const;
  /// Share of the body's weight this wheel carries at rest, kilograms.
  float sprungMass() const;

  void onAttached() override;
  void onRemoved() override;

 private:
  friend class PhysicsWorld;
  friend struct WheelState;
  friend struct PhysicsWorldImpl;
  std::unique_ptr<WheelState> state_;
};

}  // namespace offroad
