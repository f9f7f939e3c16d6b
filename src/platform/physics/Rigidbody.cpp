/*
 * Turns script calls on a body into state that the physics step picks up. Settings stay on the
 * component, and those that affect mass also raise massDirty in the shared BodyState. Velocities
 * go straight to the Bullet body, while forces, torques and impulses are summed in BodyState until
 * PhysicsWorld::fixedStep applies and zeroes them. Placement goes through the transform, whose
 * version shows whether a script has moved it since physics last looked. Non-finite velocities,
 * forces or masses set poisoned instead of being stored, and the next step then puts the body back
 * at its last good placement, at rest.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsState.h"

namespace offroad {

namespace {
bool finite(float v) {
  return std::isfinite(v);
}
bool finite(const Vec3& v) {
  return v.isFinite();
}

// World inertia times a vector (rad/s^2 or rad/s into N m or N m s).
btVector3 inertiaTimes(const btRigidBody& b, const Vec3& inertia, const btVector3& v) {
  const btMatrix3x3& r = b.getWorldTransform().getBasis();
  // The inertia is a diagonal along the body's own axes, so the vector is turned into them, scaled
  // and turned back. With inertia (1, 2, 3) and a body turned 90 degrees about y, world x lies
  // along local z, so (1, 0, 0) becomes (3, 0, 0).
  const btVector3 local = r.transpose() * v;
  return r * btVector3(local.x() * inertia.x, local.y() * inertia.y, local.z() * inertia.z);
}
}  // namespace

Rigidbody::Rigidbody() : state_(std::make_unique<BodyState>(*this)) {}

Rigidbody::~Rigidbody() {
  // The object is going: its transform may be gone already.
  state_->watched = nullptr;
  // After onRemoved() the world pointer is already null, so the body is not taken out twice.
  if (state_->world) state_->world->componentRemoved(*this);
}

void Rigidbody::setMass(float kg) {
  if (!finite(kg)) {
    state_->poisoned = true;
    return;
  }
  mass_ = std::max(1e-4f, kg);
  state_->massDirty = true;
}

void Rigidbody::setDrag(float perSecond) {
  // Not below zero, so the step's divisor 1 + drag x dt stays at least 1. A non-finite value
  // leaves the old drag in place and does not poison the body.
  if (finite(perSecond)) drag_ = std::max(0.f, perSecond);
}

void Rigidbody::setAngularDrag(float perSecond) {
  if (finite(perSecond)) angularDrag_ = std::max(0.f, perSecond);
}

void Rigidbody::setMaxAngularVelocity(float radPerSecond) {
  if (finite(radPerSecond)) maxAngularVelocity_ = std::max(0.f, radPerSecond);
}

void Rigidbody::setUseGravity(bool on) {
  useGravity_ = on;
  state_->body->activate(true);
}

void Rigidbody::setIsKinematic(bool on) {
  if (isKinematic_ == on) return;
  isKinematic_ = on;
  state_->massDirty = true;
  if (state_->world) state_->world->changed(*this);
}

void Rigidbody::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  state_->massDirty = true;
  if (on) state_->body->setAngularVelocity(btVector3(0, 0, 0));
}

Vec3 Rigidbody::velocity() const {
  return bt::vec(state_->body->getLinearVelocity());
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (!finite(v)) {
    state_->poisoned = true;
    return;
  }
  state_->body->setLinearVelocity(bt::vec(v));
  state_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  return bt::vec(state_->body->getAngularVelocity());
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!finite(w)) {
    state_->poisoned = true;
    return;
  }
  state_->body->setAngularVelocity(freezeRotation_ ? btVector3(0, 0, 0) : bt::vec(w));
  state_->body->activate(true);
}

Vec3 Rigidbody::centerOfMass() const {
  return state_->com;
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  if (!finite(local)) {
    state_->poisoned = true;
    return;
  }
  // The flag is tested too: a value equal to the computed centre must still be pinned as set by
  // the user.
  if (state_->comUserSet && state_->com == local) return;
  state_->comUserSet = true;
  state_->com = local;
  state_->massDirty = true;
}

void Rigidbody::resetCenterOfMass() {
  state_->comUserSet = false;
  state_->massDirty = true;
}

Vec3 Rigidbody::worldCenterOfMass() const {
  return position() + rotation() * state_->com;
}

Vec3 Rigidbody::inertiaTensor() const {
  return state_->inertia;
}

Vec3 Rigidbody::position() const {
  // A version physics has not seen means a script moved the transform, so that is newer than
  // Bullet's pose. This lets position() return a new place straight after setPosition(), before
  // any step.
  if (!state_->inWorld || transform().version() != state_->seenVersion) return transform().position();
  return bt::vec(state_->objectPose().getOrigin());
}

Quat Rigidbody::rotation() const {
  if (!state_->inWorld || transform().version() != state_->seenVersion) return transform().rotation();
  return bt::quat(state_->objectPose().getRotation());
}

void Rigidbody::setPosition(const Vec3& p) {
  transform().setPosition(p);
}

void Rigidbody::setRotation(const Quat& q) {
  transform().setRotation(q);
}

void Rigidbody::movePosition(const Vec3& p) {
  if (!isKinematic_) return setPosition(p);
  // Only remembered here, so the last call before a step wins; fixedStep moves the body and then
  // writes the transform.
  state_->hasMovePosition = true;
  state_->movePosition = p;
}

void Rigidbody::moveRotation(const Quat& q) {
  if (!isKinematic_) return setRotation(q);
  state_->hasMoveRotation = true;
  state_->moveRotation = q;
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (!state_->inWorld || isKinematic_) return;
  if (!finite(force)) {
    state_->poisoned = true;
    return;
  }
  // Mass-independent modes are multiplied by mass because Bullet divides by it again: at 1000 kg,
  // an acceleration of 2 is stored as 2000 N. Impulses also wait for the next step, so velocity()
  // does not show them yet.
  switch (mode) {
    case ForceMode::Force:
      state_->force += force;
      break;
    case ForceMode::Acceleration:
      state_->force += force * mass_;
      break;
    case ForceMode::Impulse:
      state_->impulse += force;
      break;
    case ForceMode::VelocityChange:
      state_->impulse += force * mass_;
      break;
  }
  state_->body->activate(true);
}

void Rigidbody::addRelativeForce(const Vec3& localForce, ForceMode mode) {
  addForce(rotation() * localForce, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  if (!state_->inWorld || isKinematic_) return;
  if (!finite(force) || !finite(worldPoint)) {
    state_->poisoned = true;
    return;
  }
  // Adds the linear part and wakes the body; only the turning moment is left to work out below.
  addForce(force, mode);
  const Vec3 arm = worldPoint - worldCenterOfMass();
  const bool massCounts = mode == ForceMode::Force || mode == ForceMode::Impulse;
  // For example, force (0, 0, 100) with arm (2, 0, 0) gives the moment (0, -200, 0).
  const Vec3 moment = cross(arm, massCounts ? force : force * mass_);
  if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
    state_->torque += moment;
  } else {
    state_->angularImpulse += moment;
  }
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!state_->inWorld || isKinematic_) return;
  if (!finite(torque)) {
    state_->poisoned = true;
    return;
  }
  switch (mode) {
    case ForceMode::Force:
      state_->torque += torque;
      break;
    case ForceMode::Acceleration:
      // Scaling by inertia makes the resulting spin-up the same whatever the body's shape or mass.
      state_->torque += bt::vec(inertiaTimes(*state_->body, state_->inertia, bt::vec(torque)));
      break;
    case ForceMode::Impulse:
      state_->angularImpulse += torque;
      break;
    case ForceMode::VelocityChange:
      state_->angularImpulse += bt::vec(inertiaTimes(*state_->body, state_->inertia, bt::vec(torque)));
      break;
  }
  state_->body->activate(true);
}

void Rigidbody::addRelativeTorque(const Vec3& localTorque, ForceMode mode) {
  addTorque(rotation() * localTorque, mode);
}

Vec3 Rigidbody::getPointVelocity(const Vec3& worldPoint) const {
  // Spin (0, 2, 0) at a point 3 m along x from the centre of mass adds (0, 0, -6).
  return velocity() + cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

bool Rigidbody::isSleeping() const {
  return state_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
  if (isKinematic_) return;
  state_->body->setLinearVelocity(btVector3(0, 0, 0));
  state_->body->setAngularVelocity(btVector3(0, 0, 0));
  state_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::wakeUp() {
  state_->body->activate(true);
}

void Rigidbody::onAttached() {
  scene().system<PhysicsWorld>().changed(*this);
}

void Rigidbody::onRemoved() {
  if (state_->world) state_->world->componentRemoved(*this);
}

void Rigidbody::onHierarchyActiveChanged(bool) {
  // Marks the world for another sync, which the next fixedStep runs before it touches the bodies.
  if (state_->world) state_->world->changed(*this);
}

}  // namespace offroad
