// Which vehicle a level scene switches on for the saved vehicle code.
#include "store/DisplaySelectedCar.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/save/SaveRecord.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

/// Five switched-off vehicles tagged "Player" and the selector; `code` < 0 leaves "buss" absent.
void openWithCode(SceneFixture& f, int code) {
  if (code >= 0) f.engine.save().setInt("buss", code);
  f.load("level", [](Scene& s) {
    DisplaySelectedCar& d = s.createObject("DisplaySelectedCar").addComponent<DisplaySelectedCar>();
    // Entry i points at the handle field of vehicle i + 1, so the loop below puts the object
    // "car1" into car1 and so on up to car5.
    Handle<GameObject>* fields[] = {&d.car1, &d.car2, &d.car3, &d.car4, &d.car5};
    for (int i = 0; i < 5; ++i) {
      GameObject& car = s.createObject("car" + std::to_string(i + 1));
      car.tag = "Player";
      car.setActive(false);
      *fields[i] = car;
    }
  });
  // Loading runs awake alone and start waits for the first frame, so a check made before this
  // frame could miss the choice.
  f.frames(1);
}

// Joins names with spaces, so two vehicles on at once would match none of the expected values. The
// tag search leaves out switched-off vehicles, so an empty result means that none is on.
std::string activeCars(SceneFixture& f) {
  std::string out;
  for (GameObject* o : f.scene().findAllWithTag("Player")) out += (out.empty() ? "" : " ") + o->name;
  return out;
}

TEST(DisplaySelectedCarTest, SwitchesOnTheVehicleOfTheSavedCode) {
  struct Case {
    int code;
    const char* active;
    const char* logLine;
  };
  const Case cases[] = {
      {110, "car1", "110"}, {120, "car2", "120"}, {130, "car3", "130"},
      {140, "car4", "140"}, {150, "car5", "150"}, {999, "car5", "999"},
      {0, "car5", "0"},     {-1, "car5", "0"},  // never been to the store: "buss" reads 0
  };
  for (const Case& c : cases) {
    // A new fixture per case starts with an empty record, so the -1 case really finds "buss"
    // absent.
    SceneFixture f;
    openWithCode(f, c.code);
    EXPECT_EQ(activeCars(f), c.active) << "buss " << c.code;
    EXPECT_TRUE(f.log().contains(c.logLine)) << "buss " << c.code;
  }
}

TEST(DisplaySelectedCarTest, AMissingVehicleFieldSwitchesNothingOn) {
  SceneFixture f;
  // 120 asks for car2, which is left unset; car1 is set but off, so an empty result shows there is
  // no fallback to it.
  f.engine.save().setInt("buss", 120);
  f.load("level", [](Scene& s) {
    DisplaySelectedCar& d = s.createObject("DisplaySelectedCar").addComponent<DisplaySelectedCar>();
    GameObject& car = s.createObject("car1");
    car.tag = "Player";
    car.setActive(false);
    d.car1 = car;
  });
  f.frames(1);
  EXPECT_EQ(activeCars(f), "");
}

}  // namespace
