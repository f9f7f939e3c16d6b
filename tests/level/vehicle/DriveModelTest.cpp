// The drive model's rules on numbers: torque cuts, traction control, brakes, differential, steering limit,
// engine speed, reversing and the overturn timer.
#include "level/vehicle/DriveModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace offroad;

namespace {

DriveModel::MotorInputs fullThrottle() {
  DriveModel::MotorInputs m;
  m.torque = 2500;
  m.gasInput = 1;
  m.speed = 100;
  return m;
}

TEST(DriveModelMotor, TorqueIsCutByTheDriveRules) {
  struct Case {
    const char* what;
    void (*change)(DriveModel::MotorInputs&);
    bool driven;
  };
  const Case cases[] = {
      {"plain full throttle", [](DriveModel::MotorInputs&) {}, true},
      {"at maxspeed exactly still drives", [](DriveModel::MotorInputs& m) { m.speed = 220; }, true},
      {"above the default maxspeed", [](DriveModel::MotorInputs& m) { m.speed = 221; }, false},
      {"front left wheel over 3000 rpm", [](DriveModel::MotorInputs& m) { m.frontLeftRpm = 3001; }, false},
      {"rear left wheel over 3000 rpm backwards", [](DriveModel::MotorInputs& m) { m.rearLeftRpm = -3001; },
       false},
      {"engine not running", [](DriveModel::MotorInputs& m) { m.engineRunning = false; }, false},
      {"ASR: forward slip 0.4", [](DriveModel::MotorInputs& m) { m.forwardSlip = 0.4f; }, false},
      {"ASR: backward slip -0.4", [](DriveModel::MotorInputs& m) { m.forwardSlip = -0.4f; }, false},
      {"ASR: slip 0.3 is fine", [](DriveModel::MotorInputs& m) { m.forwardSlip = 0.3f; }, true},
      {"ASR off: slip 0.4 drives",
       [](DriveModel::MotorInputs& m) {
         m.ASR = false;
         m.forwardSlip = 0.4f;
       },
       true},
      {"reversing at 54",
       [](DriveModel::MotorInputs& m) {
         m.reversing = true;
         m.speed = 54;
         m.brakeInput = 1;
       },
       true},
      {"reversing at 56",
       [](DriveModel::MotorInputs& m) {
         m.reversing = true;
         m.speed = 56;
         m.brakeInput = 1;
       },
       false},
      {"open clutch", [](DriveModel::MotorInputs& m) { m.clutchInput = 1; }, false},
  };
  for (const Case& c : cases) {
    DriveModel::MotorInputs m = fullThrottle();
    c.change(m);
    EXPECT_EQ(DriveModel::motorTorque(m) != 0, c.driven) << c.what;
  }
}

TEST(DriveModelMotor, ForwardAndReverseTorqueFollowTheirPedals) {
  DriveModel::MotorInputs m = fullThrottle();
  m.torque = 2000;
  m.clutchInput = 0.25f;
  m.gasInput = 0.8f;
  m.differentialRatio = 0.5f;
  m.boostInput = 1.5f;
  m.torqueFactor = 0.5f;
  // 2000 x 0.75 x min(1, 0.8 x 1 x 0.5) x 1.5 x 0.5
  EXPECT_NEAR(DriveModel::motorTorque(m), 450, 1e-3);
  m.gasInput = 1;
  m.differentialRatio = 3;  // the pedal share never exceeds 1
  EXPECT_NEAR(DriveModel::motorTorque(m), 2000 * 0.75 * 1 * 1.5 * 0.5, 1e-3);

  // Reversing drives backwards with the brake pedal; gas, curve and boost play no part.
  m.reversing = true;
  m.speed = 20;
  m.brakeInput = 0.6f;
  EXPECT_NEAR(DriveModel::motorTorque(m), -2000 * 0.75 * 0.6, 1e-3);
}

TEST(DriveModelBrakes, BrakePedalHandBrakeAndAntiLock) {
  struct Case {
    const char* what;
    float brakeInput, handbrakeInput;
    bool reversing, ABS, isRear;
    float slip;
    float expected;
  };
  // brake 4000; a front wheel held 777 before the step.
  const Case cases[] = {
      {"pedal on a front wheel", 0.5f, 0, false, true, false, 0, 2000},
      {"pedal on a rear wheel", 1, 0, false, true, true, 0, 4000},
      {"pedal below 0.1 does nothing", 0.1f, 0, false, true, false, 0, 0},
      {"reversing releases the brakes", 1, 0, true, true, true, 0, 0},
      {"hand brake: rear at 1.25 x brake", 0, 1, false, true, true, 0, 5000},
      {"hand brake half pulled", 0, 0.5f, false, true, true, 0, 2500},
      {"hand brake: front keeps its torque", 1, 1, false, true, false, 0, 777},
      {"ABS releases a wheel slipping 0.4", 1, 0, false, true, false, -0.4f, 0},
      {"ABS lets a wheel slipping 0.3 brake", 1, 0, false, true, false, -0.3f, 4000},
      {"without ABS a locked wheel stays braked", 1, 0, false, false, false, -1, 4000},
      {"ABS is off while the hand brake is pulled", 0, 1, false, true, true, -1, 5000},
  };
  for (const Case& c : cases) {
    DriveModel::BrakeInputs b;
    b.brake = 4000;
    b.brakeInput = c.brakeInput;
    b.handbrakeInput = c.handbrakeInput;
    b.reversing = c.reversing;
    b.ABS = c.ABS;
    b.isRear = c.isRear;
    b.currentBrakeTorque = 777;
    b.forwardSlip = c.slip;
    EXPECT_FLOAT_EQ(DriveModel::brakeTorque(b), c.expected) << c.what;
  }
}

TEST(DriveModelDifferential, RatiosShareTorqueBetweenTheDrivenWheels) {
  struct Case {
    const char* what;
    bool use;
    float left, right;
    float ratioLeft, ratioRight, difference;
  };
  const Case cases[] = {
      {"off: both full", false, 100, 300, 1, 1, 0},
      {"equal wheels: both full", true, 100, 100, 1, 1, 0},
      {"right faster by 50: left gets (250 + 5 - 50) / 250", true, 100, 150, 0.82f, 1, 50},
      {"left faster by 200: the difference stops at -50", true, 300, 100, 1, 0.8875f, -50},
      {"sizes count, not directions", true, -100, 150, 0.82f, 1, 50},
      {"both standing: no division by zero", true, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    const auto d = DriveModel::differential(c.use, c.left, c.right);
    EXPECT_NEAR(d.ratioLeft, c.ratioLeft, 1e-5) << c.what;
    EXPECT_NEAR(d.ratioRight, c.ratioRight, 1e-5) << c.what;
    EXPECT_FLOAT_EQ(d.difference, c.difference) << c.what;
  }
}

TEST(DriveModelSteering, LimitFallsWithSpeedAndClampsTheWheels) {
  const float cases[][2] = {{0, 40}, {40, 23}, {80, 6}, {200, 6}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(DriveModel::steerLimit(40, 6, 80, c[0]), c[1]) << "speed " << c[0];
  EXPECT_FLOAT_EQ(DriveModel::frontWheelSteer(23, 0.5f), 11.5f);
  // Tilt steering can ask for more than full lock; the wheels stop at the limit.
  EXPECT_FLOAT_EQ(DriveModel::frontWheelSteer(23, 2.4f), 23);
  EXPECT_FLOAT_EQ(DriveModel::frontWheelSteer(23, -3), -23);
}

TEST(DriveModelEngine, TargetSpeedFromWheelsClutchAndPedal) {
  DriveModel::EngineInputs e;
  // Standing, clutch open, no throttle: idle.
  e.clutchInput = 1;
  e.pedal = 0;
  EXPECT_FLOAT_EQ(DriveModel::targetEngineRpm(e), 1000);
  // Clutch open, full throttle: the engine revs freely to its top.
  e.pedal = 1;
  EXPECT_FLOAT_EQ(DriveModel::targetEngineRpm(e), 8000);
  // Clutch engaged in gear 1 (gearSpeed 60) at wheel speed 30: a = -2000, t = 30 / 75 = 0.4,
  // base = -2000 + 10000 x 0.4 = 2000, target = base + 1000.
  e.clutchInput = 0;
  e.currentGear = 1;
  e.gearSpeed = 60;
  e.wheelSpeed = 30;
  EXPECT_FLOAT_EQ(DriveModel::targetEngineRpm(e), 3000);
  // Far above the gear's speed the engine stops at its top speed.
  e.wheelSpeed = 500;
  EXPECT_FLOAT_EQ(DriveModel::targetEngineRpm(e), 8000);
  // A high gear at low wheel speed would pull the engine below zero: held at minEngineRPM x clutch = 0.
  e.currentGear = 4;
  e.wheelSpeed = 5;
  EXPECT_FLOAT_EQ(DriveModel::targetEngineRpm(e), 0);

  // The engine closes 2 x dt of the gap per step and, without fuel, runs down to 0.
  EXPECT_FLOAT_EQ(DriveModel::nextEngineRpm(1000, 3000, 0, 1, 0.02f), 1080);
  EXPECT_FLOAT_EQ(DriveModel::nextEngineRpm(1000, 3000, 50, 0, 0.02f), 960);
  // The wheel speed figure from the front wheels: |rpm x radius + rpm x radius| x 0.5 / 3.25.
  EXPECT_FLOAT_EQ(DriveModel::wheelSpeedFigure(650, 0.5f, 650, 0.5f), 100);
  EXPECT_FLOAT_EQ(DriveModel::wheelSpeedFigure(-650, 0.5f, -650, 0.5f), 100);
}

TEST(DriveModelReverse, ReversingNeedsBrakeAtLowForwardSpeed) {
  EXPECT_TRUE(DriveModel::isReversing(0.5f, 0.5f, true));
  EXPECT_FALSE(DriveModel::isReversing(0.5f, 1.5f, true)) << "still rolling forward: brake first";
  EXPECT_FALSE(DriveModel::isReversing(0.05f, 0, true));
  EXPECT_FALSE(DriveModel::isReversing(1, 0, false));
  // Without autoReverse the brake must be let go near standstill before reversing is allowed again.
  EXPECT_TRUE(DriveModel::canGoReverse(true, 1, 100, 30, false));
  EXPECT_TRUE(DriveModel::canGoReverse(false, 0, 4, 1, false));
  EXPECT_FALSE(DriveModel::canGoReverse(false, 0.5f, 20, 6, true));
  EXPECT_TRUE(DriveModel::canGoReverse(false, 0.5f, 2, 0.5f, true)) << "unchanged";
  EXPECT_FALSE(DriveModel::canGoReverse(false, 0.5f, 2, 0.5f, false)) << "unchanged";
}

TEST(DriveModelAntiRoll, PushesTheCompressedSideUp) {
  // Contact 0.5 below the mount of a wheel of radius 0.4 and travel 0.2: travel (0.5 - 0.4) / 0.2 = 0.5.
  EXPECT_FLOAT_EQ(DriveModel::wheelTravel(true, -0.5f, 0.4f, 0.2f), 0.5f);
  EXPECT_FLOAT_EQ(DriveModel::wheelTravel(false, -0.5f, 0.4f, 0.2f), 1) << "a wheel in the air hangs fully";
  // Left compressed (0.1), right hanging (0.9): force negative, so the left wheel pushes up by +8000.
  EXPECT_FLOAT_EQ(DriveModel::antiRollForce(0.1f, 0.9f, 10000), -8000);
}

TEST(DriveModelSelfRighting, RollAndPitchEachCountWhenTipped) {
  const float dt = 0.02f;
  struct Case {
    Vec3 euler;
    float expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, 0},   {{0, 123, 30}, 0}, {{0, 0, 90}, dt},        {{0, 0, 270}, dt},   {{0, 0, 60}, 0},
      {{0, 0, 300}, 0}, {{90, 0, 0}, dt},  {{180, 0, 180}, 2 * dt}, {{0, 0, 60.5f}, dt},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(DriveModel::overturnTime(c.euler, dt), c.expected)
        << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z;
}

}  // namespace
