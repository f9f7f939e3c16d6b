// The centre of mass sinking towards the wheels' height with speed, and the lean of the visible body.
#include "level/vehicle/BodyLean.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level/vehicle/VehicleRig.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"

using namespace offroad;
using offroad::testing::VehicleRig;

namespace {

TEST(BodyLean, CentreOfMassMovesFromTheMarkerToTheWheelHeightBySpeed120) {
  struct Case {
    float speed, height;
  };
  // Marker at 0.2, wheel at -0.4.
  for (const Case& k : {Case{0, 0.2f}, Case{-10, 0.2f}, Case{60, -0.1f}, Case{120, -0.4f}, Case{300, -0.4f}})
    EXPECT_NEAR(BodyLean::centreOfMassHeight(0.2f, -0.4f, k.speed), k.height, 1e-5f) << "speed " << k.speed;
}

TEST(BodyLean, SideLeanTargetGoingBackwardsTakesItsSideFromTheRearWheelSlip) {
  struct Case {
    float yawRate, forwardVelocity, slip, target;
  };
  const Case cases[] = {
      {0.5f, 3, 0.4f, 2},    // forwards: the turn rate x factor, whatever the slip
      {-0.5f, 0, 0.4f, -2},  // standing counts as forwards
      {0.5f, -3, 0.4f, -2},  // backwards, slip above 0: minus the size of the turn
      {-0.5f, -3, 5, -2},    // slip limited to 1 keeps its sign
      {-0.5f, -3, 0, 2},     // backwards, slip 0 or below: plus the size of the turn
      {0.5f, -3, -0.4f, 2},
  };
  for (const Case& k : cases)
    EXPECT_FLOAT_EQ(BodyLean::horizontalLeanTarget(k.yawRate, k.forwardVelocity, k.slip, 4), k.target)
        << "w " << k.yawRate << " v " << k.forwardVelocity << " k " << k.slip;
}

TEST(BodyLean, LeanEasesByThreeTimesFrameTimeAndStaysWithinThreeDegrees) {
  EXPECT_FLOAT_EQ(BodyLean::nextVerticalLean(0, 0.5f, 4, 0.1f), 0.6f);  // 30% of the way to 2
  EXPECT_FLOAT_EQ(BodyLean::nextVerticalLean(0, 10, 4, 1), 3);
  EXPECT_FLOAT_EQ(BodyLean::nextHorizontalLean(1, -40, 0.5f), -3);
  EXPECT_FLOAT_EQ(BodyLean::nextHorizontalLean(1, 2, 0.1f), 1.3f);
}

TEST(BodyLean, LeanShowsOnlyWithTwoFiniteNonZeroAngles) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float vertical, horizontal;
    bool shows;
  };
  for (const Case& k : {Case{0.5f, -0.5f, true}, Case{0, 0.5f, false}, Case{0.5f, 0, false},
                        Case{nan, 1, false}, Case{1, inf, false}})
    EXPECT_EQ(BodyLean::leanShows(k.vertical, k.horizontal), k.shows) << k.vertical << ", " << k.horizontal;
}

TEST(BodyLean, AtSpeed60TheBodysCentreOfMassSitsHalfwayDown) {
  // Scaled (1.5, 2, 0.5): the marker's x and z and the height are scaled on their own axes.
  VehicleRig rig;
  VehicleController& v = rig.open({0, 5, 0}, {1.5f, 2, 0.5f});
  v.COM->setLocalPosition({0.1f, VehicleRig::kComHeight, 0.4f});
  v.speed = 60;
  BodyLean::update(v, 0.02f);
  const Vec3 com = v.rigid()->centerOfMass();
  EXPECT_NEAR(com.x, 0.15f, 1e-4f);
  EXPECT_NEAR(com.y, 2 * (VehicleRig::kComHeight + VehicleRig::kWheelHeight) / 2, 1e-4f);
  EXPECT_NEAR(com.z, 0.2f, 1e-4f);
}

TEST(BodyLean, ChassisTakesTheEasedLeanAngles) {
  VehicleRig rig;
  VehicleController& v = rig.open();
  // The rig's body does not turn, so both leans ease back towards 0: 6% of the way in a 0.02 s frame.
  v.verticalLean = 1;
  v.horizontalLean = -2;
  BodyLean::update(v, 0.02f);
  EXPECT_NEAR(v.verticalLean, 0.94f, 1e-5f);
  EXPECT_NEAR(v.horizontalLean, -1.88f, 1e-5f);
  const Vec3 e = v.chassis->transform().localEulerAngles();
  EXPECT_NEAR(deltaAngle(0, e.x), 0.94f, 1e-3f);
  EXPECT_NEAR(deltaAngle(0, e.y), 0, 1e-3f);
  EXPECT_NEAR(deltaAngle(0, e.z), -1.88f, 1e-3f);
}

TEST(BodyLean, WithoutAChassisNothingMoves) {
  VehicleRig rig;
  VehicleController& v = rig.open();
  v.chassis = nullptr;
  const Vec3 before = v.rigid()->centerOfMass();
  v.speed = 120;
  v.verticalLean = 1;
  BodyLean::update(v, 0.02f);
  EXPECT_EQ(v.rigid()->centerOfMass(), before);
  EXPECT_EQ(v.verticalLean, 1);
}

}  // namespace
