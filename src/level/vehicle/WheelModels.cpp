/*
 * Poses the visible wheels and the steering wheel from the state of the physics wheels. update
 * places each model by casting a ray down from its wheel's mount, then turns it by an accumulated
 * spin angle and the steering angle. updateTilt leans the wheel objects according to the load they
 * carry. The two are linked through the wheel object's rotation, which updateTilt changes and
 * update reads. Spin angles live on the controller, so nothing is kept here between frames.
 */
#include "level/vehicle/WheelModels.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/DebugDraw.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/WheelCollider.h"

namespace offroad {

namespace {
constexpr float kFullLoad = 7500;
constexpr float kMaxCamber = 2;
constexpr float kSteeringWheelTip = 20;
// The steering wheel turns six times as far as the front left wheel, in the opposite sense: a
// steer angle of 10 gives -60.
constexpr float kSteeringWheelRatio = 6;
/// Length of the drawn contact normal, metres.
constexpr float kContactNormalLength = 0.5f;
}  // namespace

Vec3 WheelModels::modelPosition(bool onGround, const Vec3& groundPoint, const Vec3& mountPoint,
                                const Vec3& up, float radius, float suspensionDistance, float scaleY) {
  // Both cases meet at full droop, so the model does not jump on leaving the ground. With a mount
  // at height 1.0, radius 0.4, suspension 0.3 and scale 1, a contact at the ray's end (0.3) puts
  // the centre at 0.7, the same as 1.0 - 0.3 in the air.
  if (onGround) return groundPoint + up * (radius * scaleY);
  return mountPoint - up * (suspensionDistance * scaleY);
}

Quat WheelModels::modelRotation(const Quat& wheelObjectRotation, float spin, float steerAngle) {
  return wheelObjectRotation * Quat::euler(spin, steerAngle, wheelObjectRotation.z);
}

Quat WheelModels::steeringWheelRotation(const Quat& vehicleRotation, float frontLeftSteerAngle) {
  return vehicleRotation * Quat::euler(kSteeringWheelTip, 0, -kSteeringWheelRatio * frontLeftSteerAngle);
}

float WheelModels::camber(float force) {
  // No load gives -2, a force of 3750 gives 0, and 7500 or more gives 2.
  return -kMaxCamber + 2 * kMaxCamber * clamp01(force / kFullLoad);
}

Vec3 WheelModels::tiltedEulerAngles(const Vec3& localEulerAngles, float localX, float camber) {
  // Only the z angle is replaced. Its sign is mirrored for wheels at negative local x, so both
  // sides lean symmetrically; x = 0 counts with the positive side.
  return {localEulerAngles.x, localEulerAngles.y, localX < 0 ? -camber : camber};
}

void WheelModels::placeModel(VehicleController& vehicle, WheelCollider& wheel, Transform& model) {
  Transform& wheelObject = wheel.transform();
  const Transform& root = vehicle.transform();
  const float scaleY = root.localScale().y;
  const Vec3 mountPoint = wheelObject.transformPoint(wheel.center);
  const Vec3 up = wheelObject.up();
  // The wheel's sizes are scaled by the vehicle's height scale, as in modelPosition; the ray and
  // the placement must use the same scale to agree.
  const float reach = (wheel.suspensionDistance + wheel.radius) * scaleY;
  // The nearest solid collider that is not part of this vehicle carries the tyre.
  bool onGround = false;
  Vec3 groundPoint;
  // The first hit that passes the tests ends the search, so this relies on the hits being ordered
  // from near to far.
  for (const RaycastHit& hit : Physics::raycastAll(vehicle.scene(), mountPoint, -up, reach)) {
    if (!hit.collider || hit.collider->isTrigger()) continue;
    const Transform* top = hit.root();
    // Skips the vehicle's own colliders by comparing topmost transforms, which works while the
    // vehicle is the root of its hierarchy.
    if (top == &root) continue;
    onGround = true;
    groundPoint = hit.point;
    break;
  }
  model.setPosition(
      modelPosition(onGround, groundPoint, mountPoint, up, wheel.radius, wheel.suspensionDistance, scaleY));
}

void WheelModels::update(VehicleController& v, float dt) {
  struct Corner {
    WheelCollider* wheel;
    Transform* model;
    float* spin;
    bool front;
  };
  // The spin pointers lead into the controller's fields, so the additions below last beyond this
  // call.
  const Corner corners[] = {
      {v.FrontLeftWheelCollider.get(), v.FrontLeftWheelTransform.get(), &v._rotationValueFL, true},
      {v.FrontRightWheelCollider.get(), v.FrontRightWheelTransform.get(), &v._rotationValueFR, true},
      {v.RearLeftWheelCollider.get(), v.RearLeftWheelTransform.get(), &v._rotationValueRL, false},
      {v.RearRightWheelCollider.get(), v.RearRightWheelTransform.get(), &v._rotationValueRR, false},
  };
  for (const Corner& k : corners) {
    // A corner lacking its wheel or its model is left out entirely, and its spin angle stays where
    // it was.
    if (!k.wheel || !k.model) continue;
    placeModel(v, *k.wheel, *k.model);
    const Quat wheelRotation = k.wheel->transform().rotation();
    // Front wheels advance their spin before being shown, rear ones after, so a rear model shows
    // the angle reached in the previous update.
    if (k.front) {
      *k.spin += spinStep(k.wheel->rpm(), dt);
      k.model->setRotation(modelRotation(wheelRotation, *k.spin, k.wheel->steerAngle));
    } else {
      k.model->setRotation(modelRotation(wheelRotation, *k.spin, 0));
      *k.spin += spinStep(k.wheel->rpm(), dt);
    }
  }

  // Models and colliders are paired by index and the shorter list decides. The angle list only
  // grows, so existing angles are kept.
  const size_t extras = std::min(v.ExtraRearWheelsTransform.size(), v.ExtraRearWheelsCollider.size());
  if (v.rotationValueExtra.size() < extras) v.rotationValueExtra.resize(extras, 0.f);
  for (size_t i = 0; i < extras; ++i) {
    WheelCollider* wheel = v.ExtraRearWheelsCollider[i].get();
    Transform* model = v.ExtraRearWheelsTransform[i].get();
    if (!wheel || !model) continue;
    v.rotationValueExtra[i] += spinStep(wheel->rpm(), dt);
    placeModel(v, *wheel, *model);
    model->setRotation(modelRotation(wheel->transform().rotation(), v.rotationValueExtra[i], 0));
  }

  if (Transform* steeringWheel = v.SteeringWheel.get()) {
    // Without a front left wheel the steering wheel is shown centred.
    const float steer = v.FrontLeftWheelCollider ? v.FrontLeftWheelCollider->steerAngle : 0.f;
    steeringWheel->setRotation(steeringWheelRotation(v.transform().rotation(), steer));
  }
}

void WheelModels::updateTilt(VehicleController& v) {
  DebugDraw& debug = v.engine().debugDraw();
  for (WheelCollider* wheel : v.allWheels()) {
    WheelHit hit;
    const bool grounded = wheel->getGroundHit(hit);
    // A wheel in the air counts as unloaded and gets the full negative camber.
    const float force = grounded ? hit.force : 0.f;
    if (grounded && debug.enabled) {
      // Contact normal at the ground point, and the wheel centre down to it.
      Vec3 centre;
      Quat turn;
      wheel->getWorldPose(centre, turn);
      debug.line(hit.point, hit.point + hit.normal * kContactNormalLength, Color::green());
      debug.line(centre, hit.point, Color::yellow());
    }
    // The lean goes on the wheel object, not the model. It also tilts that object's up axis, along
    // which placeModel casts its ray.
    Transform& t = wheel->transform();
    t.setLocalEulerAngles(tiltedEulerAngles(t.localEulerAngles(), t.localPosition().x, camber(force)));
  }
}

}  // namespace offroad
