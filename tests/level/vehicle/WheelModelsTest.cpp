// Wheel models on their platform wheels: hanging in the air or resting on the nearest solid ground that is
// not the vehicle itself, spin from rpm, the in-cabin steering wheel, and camber from the wheel's load.
#include "level/vehicle/WheelModels.h"

#include <gtest/gtest.h>

#include "level/vehicle/VehicleRig.h"
#include "platform/core/Transform.h"
#include "platform/math/MathUtil.h"

using namespace offroad;
using offroad::testing::VehicleRig;

namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

/// Euler angles of `q` seen from `frame`, each in (-180, 180].
Vec3 anglesIn(const Quat& frame, const Quat& q) {
  const Vec3 e = (frame.inverse() * q).eulerAngles();
  return {deltaAngle(0, e.x), deltaAngle(0, e.y), deltaAngle(0, e.z)};
}

TEST(WheelModels, SpinGrowsSixDegreesPerRpmSecond) {
  struct Case {
    float rpm, dt, degrees;
  };
  for (const Case& k : {Case{100, 1, 600}, Case{100, 0.02f, 12}, Case{-50, 0.5f, -150}, Case{0, 1, 0}})
    EXPECT_FLOAT_EQ(WheelModels::spinStep(k.rpm, k.dt), k.degrees) << k.rpm << " rpm for " << k.dt << " s";
}

TEST(WheelModels, ModelRestsOnTheGroundOrHangsAtTheEndOfItsTravel) {
  const Vec3 mount{1, 2, 3};
  const Vec3 up{0, 1, 0};
  // In the air the wheel hangs the full suspension distance below its mount point, scaled with the vehicle.
  expectNear(WheelModels::modelPosition(false, {}, mount, up, 0.4f, 0.3f, 1), {1, 1.7f, 3});
  expectNear(WheelModels::modelPosition(false, {}, mount, up, 0.4f, 0.3f, 2), {1, 1.4f, 3});
  // On the ground its centre is one radius above the contact, along the wheel's own up axis.
  expectNear(WheelModels::modelPosition(true, {1, 1.5f, 3}, mount, up, 0.4f, 0.3f, 1), {1, 1.9f, 3});
  expectNear(WheelModels::modelPosition(true, {1, 1.5f, 3}, mount, {1, 0, 0}, 0.4f, 0.3f, 2),
             {1.8f, 1.5f, 3});
}

TEST(WheelModels, PlacedOnGroundBelowButNotOnTheOwnHullOrATrigger) {
  // Root at y 5: wheel objects at 4.6, mount points at 4.4, the ray reaches 0.7 (x the scale) below them.
  struct Case {
    const char* what;
    float scaleY;
    float groundTop;  // NaN: no ground
    bool triggerAbove;
    float modelY;
  };
  const float none = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"no ground: hangs at mount point minus suspension", 1, none, false, 4.4f - 0.3f},
      {"ground out of reach", 1, 3.6f, false, 4.4f - 0.3f},
      {"ground within reach", 1, 3.9f, false, 3.9f + 0.4f},
      {"a trigger above the ground is looked through", 1, 3.9f, true, 3.9f + 0.4f},
      {"a trigger alone is no ground", 1, none, true, 4.4f - 0.3f},
      // Scaled x2 in y: the wheel object sits at 4.2, the mount point at 3.8; travel and radius double.
      {"scaled, no ground", 2, none, false, 3.8f - 0.6f},
      {"scaled, ground within the doubled reach", 2, 2.6f, false, 2.6f + 0.8f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    VehicleRig rig;
    VehicleController& v = rig.open({0, 5, 0}, {1, k.scaleY, 1}, [&](Scene& s, VehicleController&) {
      if (!std::isnan(k.groundTop)) VehicleRig::ground(s, k.groundTop);
      if (k.triggerAbove) VehicleRig::ground(s, 4.3f, true);
    });
    WheelModels::update(v, 0.02f);
    for (Transform* model : {v.FrontLeftWheelTransform.get(), v.FrontRightWheelTransform.get(),
                             v.RearLeftWheelTransform.get(), v.RearRightWheelTransform.get()}) {
      EXPECT_NEAR(model->position().y, k.modelY, 1e-3f);
    }
    // Straight under its wheel object.
    EXPECT_NEAR(v.FrontLeftWheelTransform->position().x, -0.8f, 1e-3f);
    EXPECT_NEAR(v.RearRightWheelTransform->position().z, -1.3f, 1e-3f);
  }
}

TEST(WheelModels, FrontModelsTurnWithTheirSteeringAndRearOnesDoNot) {
  VehicleRig rig;
  VehicleController& v = rig.open();
  v.transform().setRotation(Quat::euler(0, 30, 0));
  v.FrontLeftWheelCollider->steerAngle = 10;
  v.FrontRightWheelCollider->steerAngle = 10;
  v.RearLeftWheelCollider->steerAngle = 10;  // a rear wheel's own angle is not shown
  v._rotationValueFL = 45;
  v._rotationValueRL = 45;
  WheelModels::update(v, 0.02f);
  const Quat frame = v.transform().rotation();
  const Vec3 front = anglesIn(frame, v.FrontLeftWheelTransform->rotation());
  EXPECT_NEAR(front.x, 45, 0.05f);
  EXPECT_NEAR(front.y, 10, 0.05f);
  const Vec3 rear = anglesIn(frame, v.RearLeftWheelTransform->rotation());
  EXPECT_NEAR(rear.x, 45, 0.05f);
  EXPECT_NEAR(rear.y, 0, 0.05f);
}

TEST(WheelModels, SteeringWheelRollsSixTimesTheFrontWheelAngleAndIsTipped20) {
  VehicleRig rig;
  VehicleController& v = rig.open();
  v.transform().setRotation(Quat::euler(0, 30, 0));
  v.FrontLeftWheelCollider->steerAngle = 10;
  WheelModels::update(v, 0.02f);
  const Vec3 e = anglesIn(v.transform().rotation(), v.SteeringWheel->rotation());
  EXPECT_NEAR(e.x, 20, 0.05f);
  EXPECT_NEAR(e.y, 0, 0.05f);
  EXPECT_NEAR(e.z, -60, 0.05f);
}

TEST(WheelModels, CamberFollowsTheLoadOnTheWheel) {
  struct Case {
    float force, camber;
  };
  for (const Case& k :
       {Case{0, -2}, Case{-500, -2}, Case{1875, -1}, Case{3750, 0}, Case{7500, 2}, Case{20000, 2}})
    EXPECT_FLOAT_EQ(WheelModels::camber(k.force), k.camber) << k.force << " N";
  // The left wheel (local x below 0) leans the other way; its other angles stay.
  const Vec3 left = WheelModels::tiltedEulerAngles({5, 7, 33}, -0.8f, 2);
  const Vec3 right = WheelModels::tiltedEulerAngles({5, 7, 33}, 0.8f, 2);
  EXPECT_EQ(left, (Vec3{5, 7, -2}));
  EXPECT_EQ(right, (Vec3{5, 7, 2}));
}

TEST(WheelModels, WheelsInTheAirTiltAtTheirUnloadedCamber) {
  VehicleRig rig;
  VehicleController& v = rig.open();
  WheelModels::updateTilt(v);
  // No ground contact counts as force 0, camber -2: +2 on a left wheel, -2 on a right one.
  EXPECT_NEAR(deltaAngle(0, v.FrontLeftWheelCollider->transform().localEulerAngles().z), 2, 1e-3f);
  EXPECT_NEAR(deltaAngle(0, v.RearLeftWheelCollider->transform().localEulerAngles().z), 2, 1e-3f);
  EXPECT_NEAR(deltaAngle(0, v.FrontRightWheelCollider->transform().localEulerAngles().z), -2, 1e-3f);
  EXPECT_NEAR(deltaAngle(0, v.RearRightWheelCollider->transform().localEulerAngles().z), -2, 1e-3f);
}

}  // namespace
