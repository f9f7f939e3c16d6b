/*
 * Moves the rigid body's centre of mass with speed and tilts the visible chassis with the body's
 * turning. update reads the controller's wheels and body, passes plain numbers through the static
 * helpers and stores both lean angles back in the controller, where the next frame eases on from
 * them. The centre of mass is set before the lean is worked out and does not depend on it being
 * shown.
 */
#include "level/vehicle/BodyLean.h"

#include <cmath>

#include "level/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace offroad {

namespace {
constexpr float kLeanRate = 3;
}  // namespace

float BodyLean::centreOfMassHeight(float markerHeight, float wheelHeight, float speed) {
  // With a marker at -0.5, a wheel at 0.1 and speed 60 the fraction is 0.5 and the height -0.2.
  return lerp(markerHeight, wheelHeight, speed / kFullDropSpeed);
}

float BodyLean::nextVerticalLean(float current, float angularVelocityX, float factor, float dt) {
  // The limit applies to the stored angle, not just the target, so a large target leaves no excess
  // to unwind later. With dt 0.02 the fraction is 0.06: from 0 towards 2 gives 0.12.
  return clampf(lerp(current, angularVelocityX * factor, kLeanRate * dt), -kMaxLean, kMaxLean);
}

float BodyLean::horizontalLeanTarget(float yawRate, float forwardVelocity, float rearRightSlip,
                                     float factor) {
  if (forwardVelocity >= 0) return yawRate * factor;
  const float k = clampf(rearRightSlip, -1, 1);
  // Only the sign of the slip counts. A yaw rate of -0.5 with factor 4 gives -2 for slip 0.2, and
  // 2 for slip 0 or below.
  return (k > 0 ? -1.f : 1.f) * std::fabs(yawRate) * factor;
}

float BodyLean::nextHorizontalLean(float current, float target, float dt) {
  return clampf(lerp(current, target, kLeanRate * dt), -kMaxLean, kMaxLean);
}

bool BodyLean::leanShows(float verticalLean, float horizontalLean) {
  return std::isfinite(verticalLean) && std::isfinite(horizontalLean) && !approximately(verticalLean, 0) &&
         !approximately(horizontalLean, 0);
}

void BodyLean::update(VehicleController& v, float dt) {
  GameObject* chassis = v.chassis.get();
  Rigidbody* rb = v.rigid();
  if (!chassis || !rb) return;
  Transform& root = v.transform();
  const Vec3 scale = root.localScale();

  if (Transform* com = v.COM.get()) {
    const Vec3 marker = com->localPosition();
    // Without a front-left wheel both ends of the blend are the marker's height, so speed no
    // longer moves the centre of mass.
    const float wheelHeight =
        v.FrontLeftWheelCollider ? v.FrontLeftWheelCollider->transform().localPosition().y : marker.y;
    const float h = centreOfMassHeight(marker.y, wheelHeight, v.speed);
    rb->setCenterOfMass({marker.x * scale.x, h * scale.y, marker.z * scale.z});
  }

  const Vec3 angularVelocity = rb->angularVelocity();
  v.verticalLean = nextVerticalLean(v.verticalLean, angularVelocity.x, v.chassisVerticalLean, dt);

  // World vectors are turned into the vehicle's own axes first, so the turn and the forward speed
  // mean the same at any heading.
  const float yawRate = root.inverseTransformDirection(angularVelocity).y;
  const float forwardVelocity = root.inverseTransformDirection(rb->velocity()).z;
  // Stays 0 when the wheel is absent or off the ground, which horizontalLeanTarget treats like a
  // negative slip.
  float rearRightSlip = 0;
  if (WheelCollider* rr = v.RearRightWheelCollider.get()) {
    WheelHit hit;
    if (rr->getGroundHit(hit)) rearRightSlip = hit.sidewaysSlip;
  }
  const float target = horizontalLeanTarget(yawRate, forwardVelocity, rearRightSlip, v.chassisHorizontalLean);
  v.horizontalLean = nextHorizontalLean(v.horizontalLean, target, dt);

  // Returning here leaves the chassis in its last pose; the stored angles have already moved on
  // and keep easing next frame.
  if (!leanShows(v.verticalLean, v.horizontalLean)) return;
  Transform& body = chassis->transform();
  body.setLocalEulerAngles({v.verticalLean, body.localRotation().y + angularVelocity.z, v.horizontalLean});
}

}  // namespace offroad
