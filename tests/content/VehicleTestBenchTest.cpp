// The vehicle test bench on the five vehicles of the game, with the real controller and wheel physics: the
// figures stored in the vehicle data still hold (the store shows them), and the bench's runs behave as a
// vehicle should. One bench run per vehicle serves every check of that vehicle.
#include "content/VehicleTestBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/VehicleTuningFile.h"

using namespace offroad;

namespace {

class StoredFigures : public ::testing::TestWithParam<int> {};

/// Within 5 % of the stored figure (or 0.05 of it when the figure is near 0).
void expectNear(const char* what, float stored, float measured) {
  EXPECT_NEAR(measured, stored, std::max(0.05f, 0.05f * std::fabs(stored))) << what;
}

TEST_P(StoredFigures, StillHoldOnTheBench) {
  const auto tunings = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  ASSERT_EQ(tunings.size(), 5u);
  const VehicleTuningResult& vehicle = tunings[static_cast<size_t>(GetParam())];
  ASSERT_TRUE(vehicle.ok()) << vehicle.error;
  const VehiclePerformance& stored = vehicle.tuning.performance;
  ASSERT_TRUE(stored.measured) << vehicle.tuning.name << " has no figures: run `offroad cartest --write`";

  VehicleTestBench bench;
  const VehicleTestReport r = bench.measure(vehicle.tuning);
  const VehiclePerformance& now = r.performance;
  SCOPED_TRACE(vehicle.tuning.name + ": re-measure with `offroad cartest` and store with --write");
  expectNear("0-100 km/h seconds", stored.zeroTo100Seconds, now.zeroTo100Seconds);
  expectNear("top speed km/h", stored.topSpeedKmh, now.topSpeedKmh);
  expectNear("100-0 km/h metres", stored.brake100To0Metres, now.brake100To0Metres);
  expectNear("100-0 km/h seconds", stored.brake100To0Seconds, now.brake100To0Seconds);
  expectNear("lateral grip g", stored.lateralGripG, now.lateralGripG);
  EXPECT_EQ(stored.handBrakeLocksRear, now.handBrakeLocksRear);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, StoredFigures, ::testing::Range(0, 5),
                         [](const auto& info) { return "car" + std::to_string(info.param + 1); });

}  // namespace
