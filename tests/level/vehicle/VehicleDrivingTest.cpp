// Each of the five vehicles on the test track with the real wheel physics: standing, pulling away, shifting
// through its gears to its top speed, braking to a stop, reversing with the brake held, and holding on the
// slope with the hand brake.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level/vehicle/VehicleFixture.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/WheelCollider.h"

using namespace offroad;
using offroad::testing::VehicleFixture;

namespace {

using offroad::testing::kVehicles;
using Vehicle = offroad::testing::VehicleCase;

class EachVehicle : public ::testing::TestWithParam<Vehicle> {};

TEST_P(EachVehicle, StandsStillThenDrivesBrakesAndReverses) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(GetParam().code);
  ASSERT_EQ(c.gameObject().name, GetParam().name);

  // The engine starts by itself and runs a second later; the vehicle settles on its wheels.
  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  v.f.simulate(1);
  const Vec3 rest = v.place().position();
  v.f.simulate(3);
  const float creep = distance(rest, v.place().position());
  // Measured: nothing at all (the body sleeps); a fifth of a millimetre is already a fault.
  EXPECT_LT(creep, 2e-4f) << "standing with the engine idling";

  // Full throttle: through every gear to a top speed figure above 100.
  v.axis("Vertical", 1);
  float topSpeed = 0;
  int topGear = 0;
  const float to100 = v.until(
      [&] {
        topSpeed = std::max(topSpeed, c.speed);
        topGear = std::max(topGear, c.currentGear);
        return c.speed >= 100;
      },
      40);
  EXPECT_GT(to100, 0) << "never reached speed 100";
  v.until(
      [&] {
        topSpeed = std::max(topSpeed, c.speed);
        topGear = std::max(topGear, c.currentGear);
        return false;
      },
      25);
  EXPECT_EQ(topGear, c.totalGears - 1);
  EXPECT_GT(topSpeed, 100);
  EXPECT_LE(topSpeed, c.maxspeed + 10) << "the motor gives nothing above maxspeed";
  EXPECT_LT(std::fabs(v.place().position().x), 0.01f * v.place().position().z) << "drives straight";
  EXPECT_TRUE(c.engineRunning);

  // Full brake: stops in a straight line without stalling the engine, then reverses while the brake stays
  // held.
  v.axis("Vertical", -1);
  const float heading = v.place().eulerAngles().y;
  float worstYaw = 0;
  const float stopTime = v.until(
      [&] {
        worstYaw = std::max(worstYaw, std::fabs(deltaAngle(heading, v.place().eulerAngles().y)));
        return v.forwardVelocity() < 0.5f;
      },
      15);
  EXPECT_GT(stopTime, 0) << "never stopped";
  EXPECT_LT(v.body().velocity().length(), 1) << "stopped, not sliding sideways";
  EXPECT_LT(worstYaw, 5) << "kept its heading while braking";
  EXPECT_TRUE(c.engineRunning) << "stalled while braking";
  v.f.simulate(6);
  EXPECT_TRUE(c.reversing);
  EXPECT_LT(v.forwardVelocity(), -2) << "reverses with the brake held";
  EXPECT_LE(c.speed, 60) << "reversing is limited to speed 55";

  std::printf(
      "[ figures  ] %s: rest creep %.1e m, 0-100 %.2f s, top speed %.1f, stop from top %.2f s, yaw %.1f\n",
      GetParam().name, creep, to100, topSpeed, stopTime, worstYaw);
  RecordProperty("topSpeed", std::to_string(topSpeed));
  RecordProperty("zeroTo100", std::to_string(to100));
}

TEST_P(EachVehicle, HandBrakeHoldsItOnTheSlope) {
  // Facing up and facing down the 10 degree slope, with the engine idling.
  for (float yaw : {0.f, 180.f}) {
    VehicleFixture v;
    VehicleController& c = v.openTestTrack(GetParam().code);
    ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
    v.axis("Jump", 1);
    const Vec3 on = test_track::slopePoint(30) + Vec3{0, 0.9f, 0};
    // Turned like the slope itself, so the wheels sit on its surface.
    v.place().setPositionAndRotation(on,
                                     Quat::euler(-test_track::kSlopeDegrees, 0, 0) * Quat::euler(0, yaw, 0));
    v.body().setVelocity({});
    v.body().setAngularVelocity({});
    v.f.simulate(2);
    const Vec3 held = v.place().position();
    v.f.simulate(4);
    EXPECT_LT(distance(held, v.place().position()), 0.1f) << "facing " << (yaw == 0 ? "uphill" : "downhill");
    EXPECT_GT(held.y, 3) << "it stands on the slope";
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EachVehicle, ::testing::ValuesIn(kVehicles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
