// Head, brake and reverse lamps: the eased brake level, the "l" key, reversing, and the lenses glowing with
// their lamps.
#include "level/vehicle/VehicleLights.h"

#include <gtest/gtest.h>

#include "level/vehicle/VehicleRig.h"
#include "platform/input/Input.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshRenderer.h"

using namespace offroad;
using offroad::testing::VehicleRig;

namespace {

TEST(VehicleLights, BrakeLevelEasesTowardsTheBrakeAboveOneTenth) {
  struct Case {
    float current, brake, dt, next;
  };
  const Case cases[] = {
      {0, 1, 0.02f, 0.1f},                                              // 10% of the way in a 0.02 s frame
      {0, 0.1f, 0.02f, 0},                                              // 0.1 is not above the threshold
      {0.5f, 0.11f, 0.1f, 0.75f}, {1, 0, 0.1f, 0.5f}, {0.3f, 1, 1, 1},  // a long frame gets there at once
  };
  for (const Case& k : cases)
    EXPECT_NEAR(VehicleLights::nextBrakeLightInput(k.current, k.brake, k.dt), k.next, 1e-5f)
        << k.current << " with brake " << k.brake;
}

TEST(VehicleLights, ReversingDarkensTheBrakeLampsAndLightsTheReverseLamps) {
  EXPECT_EQ(VehicleLights::brakeLightIntensity(true, 0.8f), 0);
  EXPECT_EQ(VehicleLights::brakeLightIntensity(false, 0.8f), 0.8f);
  EXPECT_EQ(VehicleLights::reverseLightIntensity(true, 0.8f, 0.1f, 0.02f), 0.8f);
  // Not reversing: fading from where the lamp is, by 5 x frame time.
  EXPECT_NEAR(VehicleLights::reverseLightIntensity(false, 0.8f, 1, 0.02f), 0.9f, 1e-6f);
}

TEST(VehicleLights, TheLKeyTogglesHeadLightsExceptOnAnAiVehicle) {
  EXPECT_TRUE(VehicleLights::nextHeadLightsOn(false, true, false));
  EXPECT_FALSE(VehicleLights::nextHeadLightsOn(true, true, false));
  EXPECT_TRUE(VehicleLights::nextHeadLightsOn(true, false, false));
  EXPECT_FALSE(VehicleLights::nextHeadLightsOn(false, true, true));
}

/// The rig with one lamp of each kind, each with a lens.
struct LampRig {
  VehicleRig rig;
  Light* head = nullptr;
  Light* brake = nullptr;
  Light* reverse = nullptr;
  VehicleController& v;
  LampRig()
      : v(rig.open({0, 5, 0}, Vec3::one(), [this](Scene& s, VehicleController& c) {
          auto lamp = [&s](const char* name, const Color& color) -> Light& {
            GameObject& o = s.createObject(name);
            o.addComponent<MeshRenderer>();
            Light& l = o.addComponent<Light>();
            l.color = color;
            l.intensity = 0;
            return l;
          };
          head = &lamp("head", Color::white());
          head->intensity = 1;
          head->setEnabled(false);
          brake = &lamp("brake", Color::red());
          reverse = &lamp("reverse", Color::white());
          c.headLights.push_back(*head);
          c.brakeLights.push_back(*brake);
          c.reverseLights.push_back(*reverse);
        })) {}
  Color lens(Light* l) { return l->gameObject().getComponent<MeshRenderer>()->emission; }
  void frames(Input& input, int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) VehicleLights::update(v, input, dt);
  }
};

TEST(VehicleLights, BrakingForwardLightsTheBrakeLampsReversingWithTheBrakeLightsTheReverseLamps) {
  LampRig r;
  Input input;
  r.v.brakeInput = 1;
  r.frames(input, 100);
  EXPECT_NEAR(r.brake->intensity, 1, 1e-3f);
  EXPECT_NEAR(r.lens(r.brake).r, 1, 1e-3f) << "the brake lens glows red";
  EXPECT_NEAR(r.reverse->intensity, 0, 1e-3f);

  r.v.reversing = true;
  r.frames(input, 1);
  EXPECT_EQ(r.brake->intensity, 0);
  EXPECT_EQ(r.lens(r.brake), Color::black());
  EXPECT_NEAR(r.reverse->intensity, 1, 1e-3f);
  EXPECT_NEAR(r.lens(r.reverse).g, 1, 1e-3f);

  // Driving forward again: the reverse lamps fade out rather than snap off.
  r.v.reversing = false;
  r.v.brakeInput = 0;
  r.frames(input, 1);
  EXPECT_GT(r.reverse->intensity, 0.8f);
  r.frames(input, 100);
  EXPECT_LT(r.reverse->intensity, 0.01f);
}

TEST(VehicleLights, HeadLightsFollowTheLKey) {
  LampRig r;
  Input input;
  input.keyEvent(KeyCode::L, true);
  input.beginFrame();
  r.frames(input, 1);
  EXPECT_TRUE(r.v.headLightsOn);
  EXPECT_TRUE(r.head->enabled());
  EXPECT_EQ(r.lens(r.head), Color::white());
  // Held down: no second toggle until it goes down again.
  input.beginFrame();
  r.frames(input, 1);
  EXPECT_TRUE(r.head->enabled());
  input.keyEvent(KeyCode::L, false);
  input.beginFrame();
  input.keyEvent(KeyCode::L, true);
  input.beginFrame();
  r.frames(input, 1);
  EXPECT_FALSE(r.head->enabled());
  EXPECT_EQ(r.lens(r.head), Color::black());

  r.v.AIController = true;
  input.keyEvent(KeyCode::L, false);
  input.beginFrame();
  input.keyEvent(KeyCode::L, true);
  input.beginFrame();
  r.frames(input, 1);
  EXPECT_FALSE(r.head->enabled()) << "the AI driver's vehicle ignores the key";
}

}  // namespace
