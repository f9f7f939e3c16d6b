// The camera switch cycling a vehicle's cameras from slot 1, and the map camera following from above.
#include "level/Camera_Manager.h"
#include "level/SwithCamras.h"
#include "level/minimap.h"

#include "LevelScriptFixture.h"
#include "platform/scene/Camera.h"
#include "state/SharedRunValues.h"

namespace offroad::testing {
namespace {

class LevelCamerasTest : public LevelScriptFixture {
 protected:
  /// The main camera and a player vehicle carrying `extra` cameras of its own beside slot 0.
  Camera_Manager& vehicleWithCameras(int extra) {
    open();
    GameObject& main = f.scene().createObject("Main Camera");
    main.tag = "MainCamera";
    mainCamera = &main.addComponent<Camera>();
    GameObject& car = f.scene().createObject("car");
    car.tag = "Player";
    Camera_Manager& m = car.addComponent<Camera_Manager>();
    m.player_Cameras.emplace_back();
    for (int i = 0; i < extra; ++i) {
      Camera& c = f.scene().createObject("camera" + std::to_string(i + 1), &car).addComponent<Camera>();
      c.setEnabled(false);
      m.player_Cameras.emplace_back(c);
    }
    switcher = &f.scene().createObject("SwithCamras").addComponent<SwithCamras>();
    f.frames(1);
    return m;
  }
  /// The slot whose camera is the only one on.
  int showing(const Camera_Manager& m) {
    int on = -1;
    for (size_t i = 0; i < m.player_Cameras.size(); ++i)
      if (m.player_Cameras[i]->enabled()) on = on == -1 ? static_cast<int>(i) : -2;
    return on;
  }

  Camera* mainCamera = nullptr;
  SwithCamras* switcher = nullptr;
};

TEST_F(LevelCamerasTest, PressesTurnOnSlotOneTwoThenBackToTheMainCamera) {
  struct Case {
    int extra;
    std::vector<int> slots;
  };
  const Case cases[] = {
      {2, {1, 2, 0, 1, 2, 0}},  // chase, bonnet, high: the level vehicles' three
      {3, {1, 2, 3, 0, 1}},
      {0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.extra);
    runValues().camera_NO = 7;  // whatever an earlier level left: a start sets it back to 1
    Camera_Manager& m = vehicleWithCameras(k.extra);
    EXPECT_EQ(runValues().camera_NO, 1);
    switcher->switch_Camera();  // before the vehicle is found: nothing
    EXPECT_EQ(runValues().camera_NO, 1);
    seconds(0.35f);
    ASSERT_EQ(m.player_Cameras.front().get(), mainCamera) << "slot 0 is the main camera after 0.3 s";
    for (int slot : k.slots) {
      switcher->switch_Camera();
      EXPECT_EQ(showing(m), slot);
    }
  }
}

TEST_F(LevelCamerasTest, ACameraInTwoSlotsIsOnWhenEitherIsChosen) {
  Camera_Manager& m = vehicleWithCameras(1);
  seconds(0.35f);
  m.player_Cameras.push_back(m.player_Cameras[1]);  // slots: main, bonnet, bonnet
  m.switch_camera();  // slot 1
  EXPECT_TRUE(m.player_Cameras[1]->enabled());
  m.switch_camera();  // slot 2: the same camera
  EXPECT_TRUE(m.player_Cameras[1]->enabled());
  EXPECT_FALSE(mainCamera->enabled());
  m.switch_camera();  // slot 0
  EXPECT_TRUE(mainCamera->enabled());
  EXPECT_FALSE(m.player_Cameras[1]->enabled());
}

TEST_F(LevelCamerasTest, TheMapFollowsTheVehicleAtItsOwnHeightAndStaysWhenItGoes) {
  open();
  GameObject& map = f.scene().createObject("MinimapCamera");
  map.transform().setPosition({0, 120, 0});
  minimap& follow = map.addComponent<minimap>();
  f.frames(1);  // no vehicle yet: nothing to follow
  EXPECT_FALSE(follow.target);
  GameObject& car = f.scene().createObject("car5");
  car.tag = "Player";
  car.transform().setPosition({10, 3, 40});
  seconds(0.55f);  // the delayed look-up finds it
  EXPECT_EQ(map.transform().position(), Vec3(10, 120, 40));
  car.transform().setPosition({-5, 8, 60});
  f.frames(1);
  EXPECT_EQ(map.transform().position(), Vec3(-5, 120, 60));
  f.scene().removeObject(car);
  f.frames(2);
  EXPECT_EQ(map.transform().position(), Vec3(-5, 120, 60));
}

}  // namespace
}  // namespace offroad::testing
