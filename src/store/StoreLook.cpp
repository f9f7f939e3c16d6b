/*
 * The pose lives in x (yaw), y (pitch) and distanceCurrent, carried from frame to frame. start
 * takes the angles from the camera's placement, update adds the first finger's drag, and
 * lateUpdate adds tilt, slow turn and zoom, applies the limits and places the camera. After start
 * the transform is only written, so turning the camera from elsewhere has no lasting effect while
 * a target is set.
 */
#include "store/StoreLook.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Rigidbody.h"

namespace offroad {

namespace {
const ClassRegistration<StoreLook> kRegistration("StoreLook", [](ClassBuilder<StoreLook>& c) {
  c.field("distanceMin", &StoreLook::distanceMin);
  c.field("distanceMax", &StoreLook::distanceMax);
  c.field("distanceInitial", &StoreLook::distanceInitial);
  c.field("xSpeed", &StoreLook::xSpeed);
  c.field("ySpeed", &StoreLook::ySpeed);
  c.field("yMinLimit", &StoreLook::yMinLimit);
  c.field("yMaxLimit", &StoreLook::yMaxLimit);
  c.field("left", &StoreLook::left);
  c.field("right", &StoreLook::right);
  c.readOnly<float>("x", [](const StoreLook& s) { return s.yaw(); });
  c.readOnly<float>("y", [](const StoreLook& s) { return s.pitch(); });
  c.readOnly<float>("distanceCurrent", [](const StoreLook& s) { return s.distance(); });
  c.method("calibrateAccelerometer", &StoreLook::calibrateAccelerometer);
});

float length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

// Only one turn is taken off: with limits -40 and 80, 400 becomes 40, but 800 becomes 440 and is
// cut to 80.
float StoreLook::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return angle < min ? min : (angle > max ? max : angle);
}

void StoreLook::start() {
  const Vec3 angles = transform().eulerAngles();
  x = angles.y;
  y = angles.x;
  distanceCurrent = distanceInitial;
  // Otherwise physics could turn the body against the rotation set in lateUpdate.
  if (Rigidbody* body = gameObject().getComponent<Rigidbody>()) body->setFreezeRotation(true);
}

void StoreLook::update() {
  const Input& input = engine().input();
  if (input.touchCount() == 0) return;
  const Touch& touch = input.getTouch(0);
  if (touch.phase == TouchPhase::Began) {
    startPos = touch.position;
  } else if (touch.phase == TouchPhase::Moved) {
    // Measured from where the touch began, not from the last move, so every Moved frame adds the
    // whole offset again: 150 pixels to the left add 0.5 degrees each time.
    const float dx = touch.position.x - startPos.x, dy = touch.position.y - startPos.y;
    x += dx / -300.f;
    // A drag to the right lowers x, and lateUpdate lowers it further while right is set, so the
    // slow turn carries on in the direction of the drag.
    right = dx >= 0;
    left = dx < 0;
    y += dy / -300.f;
    upperRight = dy >= 0;
    upperLeft = dy < 0;
  }
}

void StoreLook::lateUpdate() {
  const Transform* followed = target.get();
  if (!followed) return;
  Engine& e = engine();
  const Input& input = e.input();
  const float dt = e.time().deltaTime();
  x -= getAccelerometer(input.acceleration()).x * xSpeed * dt;
  y += getAccelerometer(input.acceleration()).y * ySpeed * dt;
  // The slow turn is a fixed step per frame.
  if (right)
    x -= 0.7f;
  else if (left)
    x += 0.7f;
  else
    x -= 0.3f;
  distanceCurrent -= input.getAxis("Mouse ScrollWheel");
  if (input.touchCount() >= 2) {
    const Touch& t0 = input.getTouch(0);
    const Touch& t1 = input.getTouch(1);
    // The earlier finger distance is rebuilt from the deltas. Spreading from 200 to 300 pixels
    // gives 100 / -100, one unit nearer.
    const float now = length(t0.position - t1.position);
    const float before = length((t0.position - t0.deltaPosition) - (t1.position - t1.deltaPosition));
    distanceCurrent += (now - before) / -100.f;
  }
  // The limited value is stored, so zooming past an end leaves nothing to undo when the direction
  // reverses.
  distanceCurrent = distanceCurrent < distanceMin
                        ? distanceMin
                        : (distanceCurrent > distanceMax ? distanceMax : distanceCurrent);
  // This also limits the pitch that update added. Yaw has no limit and simply runs on.
  y = ClampAngle(y, static_cast<float>(yMinLimit), static_cast<float>(yMaxLimit));
  const Quat rotation = Quat::euler(y, x, 0);
  // Stepping back along the rotated z axis keeps the target straight ahead: with both angles 0 and
  // distance 12.5, the camera sits at the target's z minus 12.5.
  const Vec3 position = rotation * Vec3{0, 0, -distanceCurrent} + followed->position();
  transform().setRotation(rotation);
  transform().setPosition(position);
}

void StoreLook::calibrateAccelerometer() {
  const Vec3 snapshot = engine().input().acceleration();
  // The rotation takes the flat pose (0, 0, -1) to the present reading, so its inverse takes that
  // reading back to (0, 0, -1). Its x and y are then 0, and a device held as it was at calibration
  // does not steer.
  const Quat q = Quat::fromToRotation({0, 0, -1}, snapshot);
  calibrationMatrix = Mat4::trs({}, q, Vec3::one()).inverse();
}

Vec3 StoreLook::getAccelerometer(const Vec3& accelerator) const {
  return calibrationMatrix.multiplyVector(accelerator);
}

}  // namespace offroad
