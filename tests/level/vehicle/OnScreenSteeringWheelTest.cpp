// The on-screen steering wheel's touch maths: grabbing, turning, the dead zone, the stop and the return.
#include "level/vehicle/OnScreenSteeringWheel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace offroad;

namespace {

constexpr float kDt = 0.02f;

class SteeringWheelTouch : public ::testing::Test {
 protected:
  void SetUp() override { wheel.setUp(1280, 720); }
  Vec2 centre() const { return wheel.steeringWheelWheelCenter; }
  /// A point at `radius` pixels from the centre, `degrees` clockwise from straight up (touch coordinates).
  Vec2 around(float degrees, float radius = 100) const {
    const float a = degrees * 3.14159265f / 180;
    return centre() + Vec2{std::sin(a) * radius, std::cos(a) * radius};
  }
  std::optional<float> frame(int finger, Vec2 at, TouchPhase phase) {
    return wheel.update({Touch{finger, at, {}, phase}}, kDt);
  }
  std::optional<float> idle() { return wheel.update({}, kDt); }
  /// Grabs at 12 o'clock and drags in steps of 10 degrees to `degrees` (clockwise positive).
  float turnTo(float degrees, float radius = 100) {
    frame(3, around(0, radius), TouchPhase::Began);
    std::optional<float> steer;
    const int steps = static_cast<int>(std::fabs(degrees) / 10);
    for (int i = 1; i <= steps; ++i)
      steer = frame(3, around(std::copysign(10.f * i, degrees), radius), TouchPhase::Moved);
    return steer.value_or(99);
  }
  OnScreenSteeringWheel wheel;
};

TEST_F(SteeringWheelTouch, LaysOutASquareNearTheBottomLeft) {
  const float side = 1280 / 2.7f;
  EXPECT_FLOAT_EQ(wheel._steeringWheelGuiScale, side);
  EXPECT_FLOAT_EQ(wheel.steeringWheelTextureRect.x, 30);
  EXPECT_FLOAT_EQ(wheel.steeringWheelTextureRect.y, 720 - side - 30);
  // The centre in touch coordinates (origin bottom left) is 30 + side / 2 above the bottom edge.
  EXPECT_FLOAT_EQ(wheel.steeringWheelWheelCenter.x, 30 + side / 2);
  EXPECT_FLOAT_EQ(wheel.steeringWheelWheelCenter.y, 30 + side / 2);
  EXPECT_FALSE(wheel.steeringWheelIsTouching);
}

TEST_F(SteeringWheelTouch, TurningClockwiseSteersRight) {
  EXPECT_NEAR(turnTo(90), 0.5f, 1e-4);
  EXPECT_NEAR(wheel.steeringWheelsteerAngle, -90, 1e-3);
  EXPECT_EQ(wheel.touchId, 3);
}

TEST_F(SteeringWheelTouch, TurningAnticlockwiseSteersLeft) {
  EXPECT_NEAR(turnTo(-90), -0.5f, 1e-4);
  EXPECT_NEAR(wheel.steeringWheelsteerAngle, 90, 1e-3);
}

TEST_F(SteeringWheelTouch, StopsAtItsMaximumAngle) {
  // Round past the bottom and on: 250 degrees clockwise is held at the 180 degree stop.
  EXPECT_NEAR(turnTo(250), 1, 1e-4);
  EXPECT_NEAR(wheel.steeringWheelsteerAngle, -180, 1e-3);
}

TEST_F(SteeringWheelTouch, FingerNearTheCentreDoesNotTurnIt) {
  EXPECT_NEAR(turnTo(90, 15), 0, 1e-6);
  EXPECT_FLOAT_EQ(wheel.steeringWheelsteerAngle, 0);
  EXPECT_TRUE(wheel.steeringWheelIsTouching) << "the wheel is held, just not turned";
}

TEST_F(SteeringWheelTouch, OnlyATouchThatBeginsInsideTheSquareGrabsIt) {
  // Begins outside (above the square), then slides over the wheel.
  const Vec2 outside{centre().x, centre().y + wheel._steeringWheelGuiScale};
  frame(1, outside, TouchPhase::Began);
  EXPECT_FALSE(wheel.steeringWheelIsTouching);
  frame(1, around(0), TouchPhase::Moved);
  frame(1, around(90), TouchPhase::Moved);
  EXPECT_FALSE(wheel.steeringWheelIsTouching);
  EXPECT_FLOAT_EQ(wheel.steeringWheelsteerAngle, 0);
}

TEST_F(SteeringWheelTouch, ReleasedWheelReturnsAtTwoHundredDegreesPerSecond) {
  turnTo(90);
  frame(3, around(90), TouchPhase::Ended);
  EXPECT_FALSE(wheel.steeringWheelIsTouching);
  float seconds = 0;
  while (wheel.steeringWheelsteerAngle != 0 && seconds < 2) {
    const auto steer = idle();
    seconds += kDt;
    if (wheel.steeringWheelsteerAngle != 0) {
      ASSERT_TRUE(steer.has_value());
      EXPECT_NEAR(*steer, -wheel.steeringWheelsteerAngle / 180, 1e-6);
    }
  }
  // 90 degrees at 200 per second: 0.45 s, the last part snapped to the centre within one frame.
  EXPECT_NEAR(seconds, 0.45f, kDt + 1e-4);
  // In the frame it snaps, the caller keeps its steering; the next frame reads straight ahead.
  EXPECT_EQ(idle(), 0.f);
}

TEST_F(SteeringWheelTouch, OtherFingersDoNotMoveAHeldWheel) {
  frame(3, around(0), TouchPhase::Began);
  wheel.update({Touch{3, around(0), {}, TouchPhase::Stationary}, Touch{4, around(90), {}, TouchPhase::Began}},
               kDt);
  EXPECT_FLOAT_EQ(wheel.steeringWheelsteerAngle, 0);
  EXPECT_EQ(wheel.touchId, 3);
}

}  // namespace
