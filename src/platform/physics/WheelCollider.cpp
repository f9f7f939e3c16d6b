/*
 * Exposes a wheel's simulated state as spin, ground contact and pose, and ties the wheel to the
 * physics world. The changing values live in a WheelState created with the component, which the
 * getters read. Attaching reports the wheel to the world; removal and destruction both withdraw
 * it, but only while the state still has a world.
 */
#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsState.h"
#include "platform/physics/detail/TyreFriction.h"

namespace offroad {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  if (!std::isfinite(s)) return asymptoteValue;
  float slope = 0;
  return tyre::curveWithSlope(*this, s, slope);
}

WheelCollider::WheelCollider() : state_(std::make_unique<WheelState>(*this)) {}

WheelCollider::~WheelCollider() {
  if (state_->world) state_->world->componentRemoved(*this);
}

float WheelCollider::rpm() const {
  // Radians per second to revolutions per minute: 10 rad/s is about 95.5 rpm.
  return state_->omega * 60.f / (2 * kPi);
}

bool WheelCollider::isGrounded() const {
  return state_->grounded;
}

bool WheelCollider::getGroundHit(WheelHit& hit) const {
  if (!state_->grounded) return false;
  hit = state_->hit;
  // Taken from the handle at the time of the call, replacing the pointer copied with the hit.
  hit.collider = state_->hitCollider.get();
  return true;
}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  const Vec3 up = t.up();
  const float scaleY = std::fabs(t.lossyScale().y);
  const float travel = std::isfinite(suspensionDistance) ? std::max(0.f, suspensionDistance) * scaleY : 0.f;
  // Without a world the wheel hangs fully extended. The cap matters when the travel was shortened
  // after the extension was last stored.
  const float extension = state_->world ? std::min(state_->extension, travel) : travel;
  position = t.transformPoint(center) - up * extension;
  const float steer = std::isfinite(steerAngle) ? steerAngle : 0.f;
  // Applied right to left: spin about the axle, then steering, then the object's own rotation, so
  // the axle turns with the steering.
  rotation =
      t.rotation() * Quat::angleAxis(steer, Vec3::up()) * Quat::angleAxis(state_->spinAngle, Vec3::right());
}

Rigidbody* WheelCollider::attachedRigidbody() const {
  return hasGameObject() ? gameObject().getComponentInParent<Rigidbody>() : nullptr;
}

float WheelCollider::sprungMass() const {
  return state_->sprungMass;
}

void WheelCollider::onAttached() {
  state_->extension = std::max(0.f, suspensionDistance);
  scene().system<PhysicsWorld>().changed(*this);
}

void WheelCollider::onRemoved() {
  if (state_->world) state_->world->componentRemoved(*this);
}

}  // namespace offroad
