#pragma once
// A follow camera that glides, without turning, until its target is seen at a chosen point of its view: the
// viewport point (x, y) at distance z in front of the camera on the same object. Used by level cameras and by
// the store, which points it at the vehicle on display.
//
// Every frame while the target exists: offset = target position - that viewport point; the object is
// smooth-damped (critically damped spring, smoothing time dampTime, no speed limit) towards its position plus
// the offset. The rotation is never changed. Without a Camera on the object the viewport point is the
// object's own position plus z along its forward axis (the centre of a view looking forward).
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"
#include "platform/core/Script.h"

namespace offroad {

class SmoothCamera2D : public Script {
 public:
  /// Smoothing time of the follow, seconds (> 0).
  float dampTime = 0.15f;
  /// What the camera follows; none makes the follow step do nothing.
  Handle<Transform> target;
  /// Viewport point where the target is to appear: 0 left .. 1 right, 0 bottom .. 1 top.
  float x = 0;
  float y = 0;
  /// Distance of that point in front of the camera, world units.
  float z = 0.5f;

  /// Detaches the object from its parent, keeping its world position.
  void start() override;
  /// The follow step.
  void update() override;

  /// The follow's current velocity, world units per second.
  Vec3 velocity() const { return velocity_; }

 private:
  Vec3 velocity_{};
};

/// The inspectable fields of a follow camera class (SmoothCamera2D and the classes that share its body).
template <class Camera>
void followCameraFields(ClassBuilder<Camera>& c) {
  c.field("dampTime", &SmoothCamera2D::dampTime);
  c.field("x", &SmoothCamera2D::x);
  c.field("y", &SmoothCamera2D::y);
  c.field("z", &SmoothCamera2D::z);
}

}  // namespace offroad
