// With no steering, each vehicle pulls away at full throttle and runs a kilometre down the test track's
// straight on its centre line: nothing in the vehicle or its wheel physics pulls it to one side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/vehicle/VehicleFixture.h"
#include "platform/math/MathUtil.h"

using namespace offroad;
using offroad::testing::VehicleFixture;

namespace {

using offroad::testing::kVehicles;
using Vehicle = offroad::testing::VehicleCase;

class StraightLine : public ::testing::TestWithParam<Vehicle> {};

TEST_P(StraightLine, AKilometreAtFullThrottleStaysOnTheCentreLine) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(GetParam().code);
  ASSERT_EQ(c.gameObject().name, GetParam().name);
  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  const float lineX = v.place().position().x;
  v.axis("Vertical", 1);
  float worstX = 0, worstYaw = 0;
  const float took = v.until(
      [&] {
        worstX = std::max(worstX, std::fabs(v.place().position().x - lineX));
        worstYaw = std::max(worstYaw, std::fabs(deltaAngle(0, v.place().eulerAngles().y)));
        return v.place().position().z - test_track::kSpawn.z >= 1000;
      },
      90);
  ASSERT_GT(took, 0) << "never covered the kilometre";
  EXPECT_LT(worstX, 0.3f) << "metres off the centre line";
  EXPECT_LT(worstYaw, 0.1f) << "degrees off the heading";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, StraightLine,
                         ::testing::ValuesIn(kVehicles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
