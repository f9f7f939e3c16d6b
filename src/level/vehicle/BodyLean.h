#pragma once
// The speed-dependent centre of mass and the lean of the visible body (`chassis`). Runs in the vehicle
// controller's frame step while a chassis is set.
//
// Angular velocities in radians per second, lean angles in degrees (-3..3), speeds are speed figures.
#include "platform/math/Vector.h"

namespace offroad {

class VehicleController;

class BodyLean {
 public:
  /// Largest lean either way, degrees.
  static constexpr float kMaxLean = 3;
  /// Speed figure at which the centre of mass has reached the front-left wheel's height.
  static constexpr float kFullDropSpeed = 120;

  /// Height of the centre of mass in the vehicle's space (before scale): from `markerHeight` at standstill to
  /// `wheelHeight` at speed 120 and above.
  static float centreOfMassHeight(float markerHeight, float wheelHeight, float speed);
  /// Front-to-back lean after one frame: towards angularVelocityX x factor by the fraction 3 x dt.
  static float nextVerticalLean(float current, float angularVelocityX, float factor, float dt);
  /// Side lean target. `yawRate` is the body's turn about its own up axis, `forwardVelocity` its speed along
  /// its own forward axis, `rearRightSlip` the rear-right wheel's sideways slip (clamped to -1..1 here).
  /// Going backwards the body leans by the size of the turn, its side chosen by the rear wheel's slip.
  static float horizontalLeanTarget(float yawRate, float forwardVelocity, float rearRightSlip, float factor);
  /// Side lean after one frame: towards `target` by the fraction 3 x dt.
  static float nextHorizontalLean(float current, float target, float dt);
  /// The lean is shown only while both angles are finite and neither is approximately 0.
  static bool leanShows(float verticalLean, float horizontalLean);

  /// Sets the body's centre of mass and leans the chassis; does nothing without a chassis or a body.
  static void update(VehicleController& vehicle, float dt);
};

}  // namespace offroad
