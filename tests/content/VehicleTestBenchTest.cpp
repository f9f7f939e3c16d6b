// The vehicle test bench on the five vehicles of the game, with the real controller and wheel physics: the
// figures stored in the vehicle data still hold (the store shows them), and the vehicle brakes, coasts and
// hand-brakes as a vehicle should. One bench run per vehicle serves every check of that vehicle.
#include "content/VehicleTestBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/VehicleTuningFile.h"

using namespace offroad;

namespace {

class OnTheBench : public ::testing::TestWithParam<int> {};

/// Within 5 % of the stored figure (or 0.05 of it when the figure is near 0).
void expectNear(const char* what, float stored, float measured) {
  EXPECT_NEAR(measured, stored, std::max(0.05f, 0.05f * std::fabs(stored))) << what;
}

TEST_P(OnTheBench, StoredFiguresHoldAndItBrakesCoastsAndHandBrakesLikeAVehicle) {
  const auto tunings = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  ASSERT_EQ(tunings.size(), 5u);
  const VehicleTuningResult& vehicle = tunings[static_cast<size_t>(GetParam())];
  ASSERT_TRUE(vehicle.ok()) << vehicle.error;
  const VehiclePerformance& stored = vehicle.tuning.performance;
  ASSERT_TRUE(stored.measured) << vehicle.tuning.name << " has no figures: run `offroad cartest --write`";

  VehicleTestBench bench;
  VehicleTestBench::Options checks;
  checks.checks = true;
  const VehicleTestReport r = bench.measure(vehicle.tuning, checks);
  const VehiclePerformance& now = r.performance;
  SCOPED_TRACE(vehicle.tuning.name + ": see `offroad cartest --checks`; store new figures with --write");
  expectNear("0-100 km/h seconds", stored.zeroTo100Seconds, now.zeroTo100Seconds);
  expectNear("top speed km/h", stored.topSpeedKmh, now.topSpeedKmh);
  expectNear("100-0 km/h metres", stored.brake100To0Metres, now.brake100To0Metres);
  expectNear("100-0 km/h seconds", stored.brake100To0Seconds, now.brake100To0Seconds);
  expectNear("lateral grip g", stored.lateralGripG, now.lateralGripG);
  EXPECT_EQ(stored.handBrakeLocksRear, now.handBrakeLocksRear);

  // Full brake from top speed stops it near the tyres' grip limit, in a straight line, with the anti-lock
  // releasing wheels at the slip limit rather than letting them lock.
  EXPECT_GE(r.stopMeanDecelerationG, 0.85f * r.tyrePeakGripG) << "mean deceleration, g";
  EXPECT_LT(r.stopHeadingChangeDegrees, 2) << "heading change while braking, degrees";
  EXPECT_GT(r.absReleaseShare, 0.2f) << "the anti-lock acts";
  EXPECT_LE(r.longestLockSteps, 2) << "no wheel stays locked";
  // Anti-lock off: the wheels lock and lay marks.
  EXPECT_GT(r.lockedShareAbsOff, 0.8f);
  EXPECT_GT(r.lockSkidSectionsAbsOff, 100);
  // The hand brake locks the rear wheels.
  EXPECT_TRUE(now.handBrakeLocksRear) << "rear slip " << r.handBrakeRearSlip;
  // Left rolling at 30 km/h it stops within tens of metres, sooner on grass and sooner still in sand, and
  // then stands.
  const float asphalt = r.coastMetres[0], grass = r.coastMetres[1], sand = r.coastMetres[2];
  EXPECT_GT(asphalt, 20);
  EXPECT_LT(asphalt, 150);
  EXPECT_GT(grass, 5);
  EXPECT_LT(grass, 0.7f * asphalt);
  EXPECT_LT(sand, grass);
  EXPECT_GT(sand, 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(r.coastStands[i]) << "surface " << i << " creeps after stopping";
}

INSTANTIATE_TEST_SUITE_P(Vehicles, OnTheBench, ::testing::Range(0, 5),
                         [](const auto& info) { return "car" + std::to_string(info.param + 1); });

}  // namespace
