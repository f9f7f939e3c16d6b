#pragma once
// A simulated body: the colliders on its object and on its children (that carry no body of their own)
// make up its shape. The simulated placement is written to the object's transform after every physics
// step; a script that moves the transform moves (teleports) the body.
#include <memory>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"

namespace offroad {

class PhysicsWorld;
struct BodyState;
struct PhysicsWorldImpl;

enum class ForceMode {
  /// Newtons, applied over the physics step (mass counts).
  Force,
  /// Metres per second squared, applied over the step (mass ignored).
  Acceleration,
  /// Newton-seconds, applied at once (mass counts).
  Impulse,
  /// Metres per second, applied at once (mass ignored).
  VelocityChange,
};

class Rigidbody final : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  /// Kilograms, > 0 (smaller values are raised to 1e-4).
  float mass() const { return mass_; }
  void setMass(float kg);
  /// Linear damping per second: every step velocity *= 1 / (1 + drag x dt). >= 0.
  float drag() const { return drag_; }
  void setDrag(float perSecond);
  /// Angular damping per second, as drag. >= 0, default 0.05.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float perSecond);
  /// Highest angular speed, radians per second (default 7); faster spin is scaled down after each step.
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radPerSecond);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);

  /// A kinematic body is moved only by its transform (or movePosition/moveRotation); forces do nothing,
  /// it pushes moving bodies and is not pushed.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool on);
  /// No rotation from contacts or torques; angular velocity stays zero.
  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);

  /// World velocity of the body's centre of mass, metres per second.
  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  /// World angular velocity, radians per second (axis x rate).
  Vec3 angularVelocity() const;
  void setAngularVelocity(const Vec3& w);

  /// Centre of mass relative to the object's origin along its own axes, metres (the object's scale does
  /// not apply). Computed from the colliders (volume-weighted) until set; a set value stays until
  /// resetCenterOfMass(). Setting it moves neither the object nor its colliders.
  Vec3 centerOfMass() const;
  void setCenterOfMass(const Vec3& local);
  void resetCenterOfMass();
  Vec3 worldCenterOfMass() const;
  /// Diagonal inertia about the centre of mass along the object's axes, kg m^2.
  Vec3 inertiaTensor() const;

  /// World placement of the body's object (its origin, not its centre of mass).
  Vec3 position() const;
  Quat rotation() const;
  /// Teleports the body (velocity kept).
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  /// Kinematic bodies: moves to the placement during the next step, pushing what is in the way. Other
  /// bodies: same as setPosition/setRotation.
  void movePosition(const Vec3& p);
  void moveRotation(const Quat& q);

  /// Forces act at the centre of mass; addForceAtPosition also turns the body. Forces and torques are
  /// summed until the next physics step; impulses and velocity changes apply at once. Ignored on a
  /// kinematic body or a body not in the simulation (inactive object).
  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode = ForceMode::Force);
  /// World torque, newton-metres (or rad/s^2, N m s, rad/s by mode).
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);

  /// Velocity of the body's material at a world point, metres per second.
  Vec3 getPointVelocity(const Vec3& worldPoint) const;
  /// The simulation has put the body to sleep (it rests and costs nothing until touched or pushed).
  bool isSleeping() const;
  void sleep();
  void wakeUp();

  void onAttached() override;
  void onRemoved() override;
  void onHierarchyActiveChanged(bool active) override;

 private:
  friend class PhysicsWorld;
  friend struct BodyState;
  friend struct PhysicsWorldImpl;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool freezeRotation_ = false;
  std::unique_ptr<BodyState> state_;
};

}  // namespace offroad
