// Gear choice and clutch of the gearbox, and the torque curves the gears drive through.
#include "level/vehicle/Gearbox.h"

#include <gtest/gtest.h>

#include <cmath>

#include "level/vehicle/TorqueCurve.h"

using namespace offroad;

namespace {

// Speed of each gear, indexed from 0. The shift cases below work out to 1.1 times the current
// gear's own entry for going up and 0.9 times the entry of the gear below for going down.
const std::vector<float> kGears{30, 60, 90, 120, 150, 180};

TEST(GearboxAutomatic, ShiftsUpAtTenPercentOverAndDownTenPercentUnder) {
  struct Case {
    const char* what;
    int gear;
    float speed;
    bool changing;
    float frontLeftRpm;
    int expected;
  };
  // The result is the gear to change to, or -1 for no change. Gear 1 goes up at 60 x 1.1 = 66 and
  // down below 30 x 0.9 = 27; the gap between the two keeps the box from hunting back and forth.
  const Case cases[] = {
      {"gear 0 at 32.9 stays", 0, 32.9f, false, 300, -1},
      {"gear 0 at 33 goes up", 0, 33, false, 300, 1},
      {"no up-shift while the front wheel turns backwards", 0, 40, false, -300, -1},
      {"no up-shift while a change is under way", 0, 40, true, 300, -1},
      {"gear 1 at 27 stays", 1, 27, false, 300, -1},
      {"gear 1 below 27 goes down", 1, 26.9f, false, 300, 0},
      {"gear 1 at 66 goes up", 1, 66, false, 300, 2},
      {"gear 2 at 30 steps down one gear only", 2, 30, false, 300, 1},
      {"top gear never goes up", 5, 400, false, 300, -1},
      {"gear 0 never goes down", 0, 0, false, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Gearbox::automaticShift(c.gear, 6, c.changing, c.speed, kGears, c.frontLeftRpm), c.expected)
        << c.what;
  // A gearSpeed list shorter than totalGears never shifts past its end.
  EXPECT_EQ(Gearbox::automaticShift(1, 6, false, 200, {30, 60}, 300), -1);
}

// Gears count from 0, so with 4 gears the top one is 3. A request past either end, or none at all,
// gives -1.
TEST(GearboxManual, RequestsStayWithinTheGears) {
  EXPECT_EQ(Gearbox::manualShift(0, 4, true, false), 1);
  EXPECT_EQ(Gearbox::manualShift(3, 4, true, false), -1);
  EXPECT_EQ(Gearbox::manualShift(2, 4, false, true), 1);
  EXPECT_EQ(Gearbox::manualShift(0, 4, false, true), -1);
  EXPECT_EQ(Gearbox::manualShift(2, 4, false, false), -1);
}

TEST(GearboxClutch, SlipsAtLowSpeedAndEngagesAbove) {
  // Runs one clutch step from the value start, where 1 is fully open and 0 fully engaged.
  auto clutch = [](float start, float speed, float wheelSpeed, float pedal, float handbrake, bool changing) {
    Gearbox::ClutchInputs in;
    in.clutchInput = start;
    in.speed = speed;
    in.firstGearSpeed = 30;
    in.wheelSpeed = wheelSpeed;
    in.pedal = pedal;
    in.handbrakeInput = handbrake;
    in.changingGear = changing;
    in.dt = 0.02f;  // 50 x dt = 1: below the first gear's speed the clutch reaches its target at once
    return Gearbox::nextClutch(in);
  };
  EXPECT_FLOAT_EQ(clutch(0.3f, 0, 0, 0, 0, false), 1) << "standing without throttle: open";
  EXPECT_FLOAT_EQ(clutch(1, 0, 0, 1, 0, false), 0.25f) << "pulling away: base 0.25";
  // The base falls with wheel speed: 0.25 x (1 - 15 / 30) = 0.125.
  EXPECT_FLOAT_EQ(clutch(1, 15, 15, 1, 0, false), 0.125f) << "half the first gear's speed: base 0.125";
  // The pedal blends from open towards the base, so half throttle lands midway at 0.5625.
  EXPECT_FLOAT_EQ(clutch(1, 15, 15, 0.5f, 0, false), 1 + (0.125f - 1) * 0.5f);
  // Wheel speed sets the base, not vehicle speed: 0.25 x (1 - 45 / 30) is negative and is held at
  // 0.
  EXPECT_FLOAT_EQ(clutch(1, 20, 45, 1, 0, false), 0) << "wheels faster than the gear: base stops at 0";
  EXPECT_FLOAT_EQ(clutch(0, 10, 10, 1, 1, false), 0.2f) << "hand brake: towards 1 by 10 x dt";
  EXPECT_FLOAT_EQ(clutch(1, 50, 50, 1, 0, false), 0.8f) << "driving: engages by 10 x dt";
  EXPECT_FLOAT_EQ(clutch(0, 50, 50, 1, 0, true), 0.2f) << "changing gear: opens by 10 x dt";
}

TEST(TorqueCurveTest, InterpolatesBetweenKeysAndHoldsTheEnds) {
  const TorqueCurve curve({{0, 1}, {30, 0.8f}, {40, 0}});
  // Speed 15 is halfway from 1 to 0.8, and 35 halfway from 0.8 to 0; speeds outside the keys take
  // the nearest end's value.
  const float cases[][2] = {{-5, 1}, {0, 1}, {15, 0.9f}, {30, 0.8f}, {35, 0.4f}, {40, 0}, {90, 0}};
  for (const auto& c : cases) EXPECT_NEAR(curve.evaluate(c[0]), c[1], 1e-6) << "speed " << c[0];
  EXPECT_FLOAT_EQ(TorqueCurve().evaluate(10), 0) << "a gear without a curve gives no torque";
  EXPECT_FLOAT_EQ(TorqueCurve({{20, 0.7f}}).evaluate(0), 0.7f);
}

TEST(TorqueCurveTest, ReportsUnusableKeys) {
  EXPECT_EQ(TorqueCurve({{0, 1}, {30, 0.5f}}).problem(), "");
  EXPECT_EQ(TorqueCurve().problem(), "has no keys");
  // Key numbers count from 0. Equal speeds are refused too, since they leave no span to
  // interpolate over.
  EXPECT_EQ(TorqueCurve({{0, 1}, {30, 0.5f}, {30, 0}}).problem(),
            "key 2 speed is not above the key before it");
  EXPECT_EQ(TorqueCurve({{-1, 1}}).problem(), "key 0 has a negative speed");
  EXPECT_EQ(TorqueCurve({{0, NAN}}).problem(), "key 0 is not a finite number");
}

}  // namespace
