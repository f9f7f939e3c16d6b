// The follow camera on the test track: finding the selected vehicle, the standing pose, the field of view at
// speed, the swing round while reversing and staying put when switched off.
#include "level/vehicle/VehicleFollowCamera.h"

#include <gtest/gtest.h>

#include "level/vehicle/VehicleFixture.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"

using namespace offroad;
using offroad::testing::VehicleFixture;

namespace {

class FollowCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    v.openTestTrack(130);
    GameObject* main = v.f.scene().findWithTag("MainCamera");
    ASSERT_NE(main, nullptr);
    follow = main->getComponent<VehicleFollowCamera>();
    camera = main->getComponent<Camera>();
    ASSERT_NE(follow, nullptr);
  }
  /// Holds the vehicle at a forward velocity (m/s along its own forward axis) for `seconds`.
  void holdVelocity(float forward, float seconds) {
    for (float t = 0; t < seconds; t += v.f.frameTime) {
      v.body().setVelocity(v.place().forward() * forward);
      v.f.frames(1);
    }
  }
  VehicleFixture v;
  VehicleFollowCamera* follow = nullptr;
  Camera* camera = nullptr;
};

TEST_F(FollowCameraTest, FindsTheSelectedVehicleATenthOfASecondAfterStarting) {
  EXPECT_FALSE(follow->playerCar) << "the look-up waits for the selected vehicle to be switched on";
  v.f.simulate(0.12f);
  ASSERT_TRUE(follow->playerCar);
  EXPECT_EQ(&follow->playerCar->gameObject(), &v.vehicle->gameObject());
  EXPECT_EQ(v.vehicle->gameObject().name, "car3");
}

TEST_F(FollowCameraTest, StandingItSitsSixBehindAndOneAbove) {
  v.f.simulate(6);
  const Transform& car = v.place();
  const Transform& cam = follow->transform();
  const Vec3 offset = car.inverseTransformPoint(cam.position());
  EXPECT_NEAR(offset.z, -6, 0.05f);
  EXPECT_NEAR(cam.position().y - car.position().y, 1, 0.05f);
  EXPECT_NEAR(offset.x, 0, 0.05f);
  // It looks at the point 0.75 above the vehicle's origin.
  const Vec3 target = car.position() + Vec3{0, 0.75f, 0};
  EXPECT_LT(angleBetween(cam.forward(), (target - cam.position()).normalized()), 0.5f);
  EXPECT_NEAR(camera->fieldOfView, 50, 1e-3);
}

TEST_F(FollowCameraTest, FieldOfViewWidensToSeventyAtSpeedOneFifty) {
  v.f.simulate(0.5f);
  holdVelocity(55, 0.3f);  // speed figure 165
  EXPECT_NEAR(camera->fieldOfView, 70, 1e-3);
}

TEST_F(FollowCameraTest, ReversingSwingsRoundToTheFront) {
  v.f.simulate(0.5f);
  holdVelocity(-4, 8);
  const Vec3 offset = v.place().inverseTransformPoint(follow->transform().position());
  EXPECT_GT(offset.z, 5) << "the camera looks at the vehicle from the front";
}

TEST_F(FollowCameraTest, SwitchedOffItStaysWhereItWas) {
  v.f.simulate(1);
  follow->setEnabled(false);
  const Vec3 was = follow->transform().position();
  holdVelocity(20, 1);
  EXPECT_EQ(follow->transform().position(), was);
}

}  // namespace
