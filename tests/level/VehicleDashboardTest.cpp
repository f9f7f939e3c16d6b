// The dashboard and the minimap's marks follow the player's vehicle: needles by speed and engine speed, the
// gear, the speed in km/h; the arrow where the map camera sees the vehicle, turned to its heading, opponents
// as dots, marks beyond the map's edge waiting on it.
#include <gtest/gtest.h>

#include "content/Dashboard.h"
#include "level/MinimapMarkers.h"
#include "level/VehicleDashboard.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

/// A vehicle's controller, switched off so it keeps the values a test gives it.
VehicleController& stillVehicle(Scene& s, const char* tag, const Vec3& at, float heading) {
  GameObject& v = s.createObject(tag);
  v.tag = tag;
  v.transform().setPositionAndRotation(at, Quat::euler(0, heading, 0));
  VehicleController& c = v.addComponent<VehicleController>();
  c.setEnabled(false);
  return c;
}

TEST(VehicleDashboard, NeedlesGearAndSpeedFollowThePlayersVehicle) {
  SceneFixture f;
  f.load("dash", [](Scene& s) {
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
    buildDashboard(s, canvas);
  });
  f.frames(1);
  VehicleDashboard& dash = *f.scene().find("dashboard")->getComponent<VehicleDashboard>();
  Image& speedNeedle = *f.scene().find("speedNeedle")->getComponent<Image>();
  Image& rpmNeedle = *f.scene().find("rpmNeedle")->getComponent<Image>();
  Text& gear = *f.scene().find("gearText")->getComponent<Text>();
  Text& speed = *f.scene().find("speedText")->getComponent<Text>();
  // No vehicle yet: at rest, in neutral.
  EXPECT_EQ(gear.text, "N");
  EXPECT_FLOAT_EQ(speedNeedle.rotation, -125);

  VehicleController& c = stillVehicle(f.scene(), "Player", {}, 0);
  // Rows: speed figure (3 x m/s), rpm, gear index, reversing; the needles' angles, the gear and speed shown.
  struct Case {
    float figure, rpm;
    int gear;
    bool reversing;
    float speedAngle, rpmAngle;
    const char *gearShown, *kmhShown;
  };
  const Case cases[] = {
      {100, 4000, 2, false, 0, 0, "3", "120"},        // 120 km/h: straight up; 4000 rpm: straight up
      {0, 1000, 0, false, -125, -93.75f, "1", "0"},    // idling in first
      {-20, 2000, 0, true, -100, -62.5f, "R", "24"},   // backing up: the speed counts, the gear shows R
      {400, 9500, 5, false, 125, 125, "6", "480"},     // beyond the scales: the needles stop at their ends
  };
  for (const Case& k : cases) {
    c.speed = k.figure;
    c.engineRPM = k.rpm;
    c.currentGear = k.gear;
    c.reversing = k.reversing;
    f.frames(1);
    EXPECT_NEAR(speedNeedle.rotation, k.speedAngle, 1e-3f) << k.figure;
    EXPECT_NEAR(rpmNeedle.rotation, k.rpmAngle, 1e-3f) << k.rpm;
    EXPECT_EQ(gear.text, k.gearShown);
    EXPECT_EQ(speed.text, k.kmhShown);
  }
  // The vehicle switched off (another one chosen): back to rest until a vehicle shows again.
  c.gameObject().setActive(false);
  f.frames(1);
  EXPECT_EQ(gear.text, "N");
  EXPECT_FLOAT_EQ(dash.kmh, 0);
}

TEST(MinimapMarkers, MarksSitWhereTheMapSeesTheVehicles) {
  SceneFixture f;
  f.load("map", [](Scene& s) {
    GameObject& cam = s.createObject("MinimapCamera");
    cam.tag = "minimap";
    cam.transform().setPosition({100, 120, 200});
    cam.transform().setEulerAngles({90, 0, 0});
    Camera& c = cam.addComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 60;
    c.targetTexture = "minimap";
    c.targetWidth = c.targetHeight = 256;
    GameObject& canvas = s.createObject("Canvas");
    canvas.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject& map = s.createObject("rawImage", &canvas);
    map.addComponent<UiElement>().place({0, 0}, {20, 16}, {190, 190});
    map.addComponent<Image>().picture = "minimap";
    buildMinimapMarks(s, map);
  });
  Scene& s = f.scene();
  stillVehicle(s, "Player", {130, 0, 200}, 90);       // 30 m east of the map's middle, heading east
  stillVehicle(s, "opo1", {100, 0, 230}, 0);          // 30 m north
  f.frames(1);
  const UiElement& arrow = *s.find("minimapArrow")->getComponent<UiElement>();
  const UiElement& dot1 = *s.find("minimapOpponent1")->getComponent<UiElement>();
  // The map spans 120 m: 30 m east is three quarters across; north is up the picture.
  EXPECT_NEAR(arrow.anchor.x, 0.75f, 1e-3f);
  EXPECT_NEAR(arrow.anchor.y, 0.5f, 1e-3f);
  EXPECT_NEAR(s.find("minimapArrow")->getComponent<Image>()->rotation, 90, 1e-2f);
  EXPECT_NEAR(dot1.anchor.x, 0.5f, 1e-3f);
  EXPECT_NEAR(dot1.anchor.y, 0.25f, 1e-3f);
  // No second opponent in this race: its dot is hidden.
  EXPECT_FALSE(s.find("minimapOpponent2", true)->activeSelf());
  // Far out west: the dot waits on the map's left edge.
  s.findWithTag("opo1")->transform().setPosition({-500, 0, 200});
  f.frames(1);
  EXPECT_NEAR(dot1.anchor.x, 0.05f, 1e-3f);
}

}  // namespace
