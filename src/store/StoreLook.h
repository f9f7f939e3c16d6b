#pragma once
// The showroom's orbit camera: keeps its camera on a sphere around `target`, looking at it. It turns slowly
// by itself; a one-finger drag turns it faster and sets the direction of the slow turn; a two-finger pinch or
// the mouse wheel moves it nearer or farther within [distanceMin, distanceMax]; device tilt steers it once a
// tilt reference has been taken (calibrateAccelerometer). Angles in degrees; pitch is limited to
// [yMinLimit, yMaxLimit], a positive pitch looks down.
//
// In the store it orbits the store's follow point (`main_camera`'s SmoothCamera2D), which glides from
// vehicle to vehicle: the camera glides with it and circles the vehicle on display.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "platform/math/Matrix4.h"

namespace offroad {

class StoreLook : public Script {
 public:
  /// What the camera circles; while it is unset or gone the camera is left alone.
  Handle<Transform> target;
  /// Distance limits and the distance at start, world units.
  float distanceMin = 10;
  float distanceMax = 15;
  float distanceInitial = 12.5f;
  /// Not applied: the mouse wheel moves the camera one unit per unit of wheel axis.
  float scrollSpeed = 1;
  /// Yaw and pitch speeds from tilt, degrees per second per unit of calibrated acceleration.
  float xSpeed = 250;
  float ySpeed = 120;
  int yMinLimit = -40;
  int yMaxLimit = 80;
  /// Read and written by nothing.
  float startTime = 0;
  /// Screen position (pixels, origin bottom left) where the current first touch began.
  Vec2 startPos{};
  /// Direction of the last horizontal drag (exactly one is true after the first drag).
  bool left = false, right = false;
  /// The vertical counterparts (upperRight: at or above where the touch began); nothing reads them.
  bool upperLeft = false, upperRight = false;
  /// Tilt reference; all zeros (no tilt effect) until calibrateAccelerometer.
  Mat4 calibrationMatrix = Mat4::zero();

  void start() override;
  /// The touch drag.
  void update() override;
  /// Orbit, zoom and placement.
  void lateUpdate() override;
  /// Takes the device's tilt now as the reference pose.
  virtual void calibrateAccelerometer();
  /// calibrationMatrix applied to `accelerator` (device acceleration in g) as a direction.
  virtual Vec3 getAccelerometer(const Vec3& accelerator) const;

  /// Wraps an angle below -360 or above 360 once, then limits it to [min, max].
  static float ClampAngle(float angle, float min, float max);

  float yaw() const { return x; }
  float pitch() const { return y; }
  float distance() const { return distanceCurrent; }

 private:
  float x = 0;
  float y = 0;
  float distanceCurrent = 0;
};

}  // namespace offroad
