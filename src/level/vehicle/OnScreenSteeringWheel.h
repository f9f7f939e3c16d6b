#pragma once
// The on-screen steering wheel: a picture in a square near the bottom left of the screen that a finger turns.
// It is held from the frame a touch begins inside its square until that finger lifts or the touch is
// cancelled; while free it turns back to the centre at `steeringWheelResetPosspeed`.
//
// Coordinates: touches in pixels with the origin bottom left (y up); the square `steeringWheelTextureRect` in
// GUI pixels with the origin top left (y down). Angles in degrees; a negative wheel angle is a clockwise
// turn, which steers right.
#include <optional>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace offroad {

class Gui;

class OnScreenSteeringWheel {
 public:
  /// A finger this close to the centre (pixels) does not turn the wheel.
  static constexpr float kDeadZonePixels = 20;

  // Settings (scene data).
  /// Name of the wheel picture.
  std::string steeringWheelTexture = "steeringWheel";
  /// The wheel's stop, degrees either way.
  float steeringWheelMaximumsteerAngle = 180;
  /// Size factor; 256 gives a side of screen width / 2.7.
  float steeringWheelGuiScale = 256;
  /// Distance of the square from the left and from the bottom edge, pixels.
  float steeringWheelXOffset = 30;
  float steeringWheelYOffset = 30;
  /// Offset of the rotation centre from the square's centre, GUI pixels.
  Vec2 steeringWheelPivotPos{0, 0};
  /// Return speed while free, degrees per second.
  float steeringWheelResetPosspeed = 200;

  // Working values.
  /// Side length of the square, pixels.
  float _steeringWheelGuiScale = 0;
  Rect steeringWheelTextureRect;
  /// Centre of the square in touch coordinates.
  Vec2 steeringWheelWheelCenter;
  /// Current wheel angle, degrees, limited to +-steeringWheelMaximumsteerAngle.
  float steeringWheelsteerAngle = 0;
  /// Angle between the screen's up direction and the holding finger in the last frame, degrees (0..180).
  float steeringWheelOldAngle = 0;
  bool steeringWheelIsTouching = false;
  /// Finger holding the wheel; -1 before the first grab.
  int touchId = -1;
  Vec2 touchPos;

  /// Lays the square out for a screen of that size (pixels), centres the wheel and frees it.
  void setUp(float screenWidth, float screenHeight);
  /// One frame of the wheel rule with this frame's touches. Returns the steering input
  /// (-steeringWheelsteerAngle / steeringWheelMaximumsteerAngle, positive to the right), or nothing in the
  /// frame the free wheel comes to rest at the centre, when the caller keeps its previous steering input.
  std::optional<float> update(const std::vector<Touch>& touches, float dt);
  /// Draws the picture turned by the wheel angle about its pivot.
  void draw(Gui& gui) const;

  /// Unsigned angle between the screen's up direction and `offset` (touch coordinates), degrees.
  static float angleFromUp(Vec2 offset);

 private:
  float screenHeight_ = 0;
};

}  // namespace offroad
