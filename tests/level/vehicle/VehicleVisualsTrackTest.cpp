// The wheel models, lamps and exhaust of the game's vehicles on the test track, with the real wheel physics:
// the models sit on the platform wheels and spin while the vehicle drives, the exhaust follows the engine,
// and reversing with the brake held lights the reverse lamps instead of the brake lamps.
#include <gtest/gtest.h>

#include "level/vehicle/VehicleFixture.h"
#include "level/vehicle/WheelModels.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/Light.h"
#include "platform/scene/ParticleEmitter.h"

using namespace offroad;
using offroad::testing::VehicleFixture;

namespace {

class EachVehicleVisuals : public ::testing::TestWithParam<int> {};

TEST_P(EachVehicleVisuals, WheelModelsSitOnTheWheelsAndSpinWhileDriving) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(GetParam());
  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  v.f.simulate(1);
  v.axis("Vertical", 1);
  ASSERT_GE(v.until([&] { return c.speed >= 30; }, 15), 0);

  struct Corner {
    WheelCollider* wheel;
    Transform* model;
    float spin;
    bool front;
  };
  const float dt = v.f.frameTime;
  const Corner corners[] = {
      {c.FrontLeftWheelCollider.get(), c.FrontLeftWheelTransform.get(), c._rotationValueFL, true},
      {c.FrontRightWheelCollider.get(), c.FrontRightWheelTransform.get(), c._rotationValueFR, true},
      {c.RearLeftWheelCollider.get(), c.RearLeftWheelTransform.get(), c._rotationValueRL, false},
      {c.RearRightWheelCollider.get(), c.RearRightWheelTransform.get(), c._rotationValueRR, false}};
  for (const Corner& k : corners) {
    ASSERT_TRUE(k.wheel && k.model);
    EXPECT_GT(k.wheel->rpm(), 50);
    EXPECT_GT(k.spin, 360) << "turned more than once on the way to speed 30";
    // The model's centre is where the physics has the wheel's centre: it follows the suspension.
    Vec3 centre;
    Quat pose;
    k.wheel->getWorldPose(centre, pose);
    EXPECT_LT(distance(k.model->position(), centre), 0.03f);
    // A front model shows its spin after this frame's turn, a rear one the spin from before it: one frame
    // turns a wheel by rpm / 60 turns a second × 360 degrees × the frame time.
    const float shown = k.front ? k.spin : k.spin - k.wheel->rpm() * 6 * dt;
    // The model is the wheel's own rotation, steered about its up axis, then spun about its axle.
    const float steer = k.front ? k.wheel->steerAngle : 0.f;
    const Quat expected = k.wheel->transform().rotation() * Quat::angleAxis(steer, Vec3::up()) *
                          Quat::angleAxis(shown, Vec3::right());
    EXPECT_LT(angleBetween(k.model->rotation(), expected), 0.1f) << (k.front ? "front" : "rear");
  }
  // And it visibly turns from one frame to the next.
  const Quat before = c.RearLeftWheelTransform->rotation();
  v.f.frames(1);
  EXPECT_GT(angleBetween(before, c.RearLeftWheelTransform->rotation()), 5);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EachVehicleVisuals, ::testing::Values(110, 120, 130, 140, 150));

TEST(VehicleVisualsOnTrack, ExhaustAndLampsFollowTheEngineThrottleAndReversing) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(110);
  ASSERT_FALSE(c.exhaustGas.empty());
  ASSERT_FALSE(c.brakeLights.empty());
  ASSERT_FALSE(c.reverseLights.empty());
  ASSERT_FALSE(c.headLights.empty());
  EXPECT_EQ(c._wheelSlipAsphalt.size(), 4u);
  EXPECT_EQ(c._wheelSlipSand.size(), 4u);
  ParticleEmitter& gas = *c.exhaustGas[0];
  EXPECT_FALSE(gas.emitting) << "the engine is still starting";

  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  v.f.frames(2);
  EXPECT_TRUE(gas.emitting);
  EXPECT_EQ(gas.emissionRate, 4) << "idling";
  EXPECT_FALSE(c.headLights[0]->enabled());

  v.axis("Vertical", 1);
  EXPECT_GE(v.until([&] { return c.gasInput > 0.5f; }, 1), 0);
  EXPECT_EQ(gas.emissionRate, 15) << "throttle open";
  EXPECT_GE(v.until([&] { return c.speed >= 21; }, 10), 0);
  v.f.frames(1);
  EXPECT_FALSE(gas.emitting) << "none from speed 20";

  // Brake to a stop and keep the brake held: the vehicle reverses.
  v.axis("Vertical", -1);
  EXPECT_GE(v.until([&] { return c.reversing && v.forwardVelocity() < -1; }, 15), 0);
  v.f.simulate(1);
  for (const auto& lamp : c.brakeLights) EXPECT_EQ(lamp->intensity, 0) << "brake lamps dark while reversing";
  for (const auto& lamp : c.reverseLights) EXPECT_GT(lamp->intensity, 0.9f) << "reverse lamps lit";
}

}  // namespace
