/*
 * Turns a finger dragged around an on-screen wheel into steering from -1 to 1 and draws the wheel
 * at that angle. setUp has to run first, as it places the rectangle and keeps the screen height.
 * update claims one touch, adds up its angle changes call by call and turns the released wheel
 * back to centre; draw only reads the state. Touch heights count up from the bottom and GUI
 * heights down from the top, so positions are flipped between the two.
 */
#include "level/vehicle/OnScreenSteeringWheel.h"

#include <cmath>

#include "platform/math/MathUtil.h"
#include "platform/ui/Gui.h"

namespace offroad {

float OnScreenSteeringWheel::angleFromUp(Vec2 offset) {
  // An offset of almost no length has no direction to measure.
  if (offset.length() < 1e-6f) return 0;
  return angleBetween(Vec2{0, 1}, offset);
}

void OnScreenSteeringWheel::setUp(float screenWidth, float screenHeight) {
  screenHeight_ = screenHeight;
  // A width of 1080 with a scale setting of 256 gives a side of 400 pixels.
  _steeringWheelGuiScale = screenWidth / 2.7f * steeringWheelGuiScale / 256.f;
  const float side = _steeringWheelGuiScale;
  steeringWheelTextureRect =
      Rect{steeringWheelXOffset, screenHeight - side - steeringWheelYOffset, side, side};
  const Vec2 guiCentre = steeringWheelTextureRect.center();
  steeringWheelWheelCenter = Vec2{guiCentre.x, screenHeight - guiCentre.y};
  steeringWheelsteerAngle = 0;
  steeringWheelIsTouching = false;
}

std::optional<float> OnScreenSteeringWheel::update(const std::vector<Touch>& touches, float dt) {
  if (!steeringWheelIsTouching) {
    for (const Touch& t : touches) {
      if (t.phase != TouchPhase::Began) continue;
      const Vec2 gui{t.position.x, screenHeight_ - t.position.y};
      if (!steeringWheelTextureRect.contains(gui)) continue;
      steeringWheelIsTouching = true;
      // Starting from the finger's own angle keeps the wheel from jumping when it is grabbed
      // off-centre.
      steeringWheelOldAngle = angleFromUp(t.position - steeringWheelWheelCenter);
      // The loop runs on, so if two touches begin on the wheel together, the later one in the list
      // is kept.
      touchId = t.fingerId;
    }
    if (steeringWheelsteerAngle != 0) {
      const float step = steeringWheelResetPosspeed * dt;
      // Snapping to 0 avoids overshooting and swinging about the centre. This call returns
      // nothing; the next untouched one returns 0.
      if (std::fabs(steeringWheelsteerAngle) < step) {
        steeringWheelsteerAngle = 0;
        return std::nullopt;
      }
      steeringWheelsteerAngle -= std::copysign(step, steeringWheelsteerAngle);
    }
  } else {
    // If the claimed finger is not in the list, touchPos keeps its last value and the wheel holds
    // still.
    for (const Touch& t : touches) {
      if (t.fingerId != touchId) continue;
      touchPos = t.position;
      if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) steeringWheelIsTouching = false;
    }
    const Vec2 offset = touchPos - steeringWheelWheelCenter;
    const float angle = angleFromUp(offset);
    // Close to the centre a tiny movement swings the angle widely, so it is not added. The old
    // angle is still refreshed below, so leaving this area causes no jump.
    if (offset.length() > kDeadZonePixels) {
      const float change = angle - steeringWheelOldAngle;
      // The angle from up has no sign, so the side decides it. Clockwise from 80 to 90 on the
      // right and from 90 to 80 on the left both add -10.
      steeringWheelsteerAngle += touchPos.x <= steeringWheelWheelCenter.x ? change : -change;
    }
    steeringWheelsteerAngle =
        clampf(steeringWheelsteerAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    steeringWheelOldAngle = angle;
  }
  if (steeringWheelMaximumsteerAngle <= 0) return 0.f;
  // Clockwise turns are stored as negative, so the sign flips to make right positive: -90 of 180
  // gives 0.5.
  return -steeringWheelsteerAngle / steeringWheelMaximumsteerAngle;
}

void OnScreenSteeringWheel::draw(Gui& gui) const {
  const Vec2 pivot = steeringWheelTextureRect.center() + steeringWheelPivotPos;
  gui.rotateAroundPivot(-steeringWheelsteerAngle, pivot);
  gui.drawTexture(steeringWheelTextureRect, steeringWheelTexture);
  // Without the reset, later GUI drawing would be rotated too.
  gui.resetMatrix();
}

}  // namespace offroad
