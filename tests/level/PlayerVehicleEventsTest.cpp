// The player vehicle's events: the finish rule by level, checkpoints, speed points, stone releases, water and
// stone hits, each ending the run only through a delayed call of its own.
#include "level/playerController1.h"

#include "LevelScriptFixture.h"
#include "level/Timer2.h"
#include "level/vehicle/VehicleController.h"
#include "level/vehicle/VehicleFollowCamera.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Text.h"
#include "state/SharedRunValues.h"

namespace offroad::testing {
namespace {

// Exercises the player vehicle's contact handlers one event at a time: the test sets the speed or
// the counters, hands over a tagged object, and lets time run until the delayed result shows in
// the log, the texts or the scene. vehicle() has to come first in each fixture test, since it
// opens the level, fills the script's fields and runs the frame in which the script starts. The
// counters live in the shared run values, which the script changes and the tests read or set
// directly. The finish rule is also tested alone, as a static function that needs no scene.
class PlayerVehicleEventsTest : public LevelScriptFixture {
 protected:
  /// The player's vehicle: a body with the vehicle controller (for its speed) and the events script.
  playerController1& vehicle(const std::string& sceneName = "level3") {
    open(sceneName);
    GameObject& car = f.scene().createObject("car");
    car.tag = "Player";
    car.addComponent<BoxCollider>();
    // The scene has no ground, so with gravity on the vehicle would fall; the splash position and
    // the shove velocity checked below rely on it staying still.
    car.addComponent<Rigidbody>().setUseGravity(false);
    controllerOfCar = &car.addComponent<VehicleController>();
    controllerOfCar->canControl = false;
    playerController1& events = car.addComponent<playerController1>();
    for (const char* name : {"cam1text", "cam2text", "cam3text"}) {
      GameObject& text = f.scene().createObject(name);
      // The texts start hidden, so one that is showing later was switched on by the script.
      text.setActive(false);
      (name[3] == '1' ? events.cam1text : name[3] == '2' ? events.cam2text : events.cam3text) = text;
    }
    events.checkpointstext = &f.scene().createObject("checkpointstext").addComponent<Text>();
    GameObject& splashAt = f.scene().createObject("waterEffectpos");
    // Placed as a separate object in world space; the script makes it a child of the vehicle when
    // it starts.
    splashAt.transform().setPosition({2, 1, 5});
    events.waterEffectpos = splashAt;
    f.frames(1);
    return events;
  }
  /// The vehicle's speed figure at the moment of a contact (the controller writes it every physics step).
  void speedFigure(float v) { controllerOfCar->speed = v; }
  void enter(playerController1& e, GameObject& zone) { e.onTriggerEnter(colliderOf(zone)); }
  // The second argument lets the look-up find inactive objects too. Without it a hidden text would
  // not be found and the result could not be dereferenced.
  bool shown(const char* name) { return f.scene().find(name, true)->activeSelf(); }

  // Null until vehicle() has run, so speedFigure() must not be called before it.
  VehicleController* controllerOfCar = nullptr;
};

TEST(PlayerVehicleFinishRule, DependsOnTheLevelAndItsCounters) {
  struct Case {
    const char* scene;
    int checkpointsLeft, coins, speedPointsLeft;
    const char* call;
  };
  // Counters that a level does not use are set to values that would change the answer if they were
  // read by mistake: level6 looks at checkpoints alone, level7 needs at least 25 coins, level8
  // needs no speed points left.
  const Case cases[] = {
      {"level3", 3, 0, 3, "levelcompeletFnc"},  // no special rule
      {"level6", 0, 0, 3, "levelcompeletFnc"},
      {"level6", 1, 40, 0, ""},  // a checkpoint left: nothing, come back later
      {"level7", 3, 25, 3, "levelcompeletFnc"},
      {"level7", 0, 24, 0, "levelFailedFnc"},
      {"level8", 3, 0, 0, "levelcompeletFnc"},
      {"level8", 0, 30, 1, ""},
      {"testLevel", 2, 2, 2, "levelcompeletFnc"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.scene) + " " + std::to_string(k.checkpointsLeft) + "/" + std::to_string(k.coins) + "/" +
                 std::to_string(k.speedPointsLeft));
    // The rule answers with the name of the method to call; an empty name means the finish does
    // nothing this time.
    EXPECT_EQ(playerController1::finishRule(k.scene, k.checkpointsLeft, k.coins, k.speedPointsLeft), k.call);
  }
}

TEST_F(PlayerVehicleEventsTest, TheFinishCompletesOneSecondLaterEachTimeItIsEntered) {
  playerController1& events = vehicle("level7");
  GameObject& finish = tagged("finish", "LevelFinish");
  // Set after the level has started, so nothing done at the start can change it, and one coin
  // short of the 25 that level7 asks for.
  runValues().countCoins = 24;
  enter(events, finish);
  seconds(0.95f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  seconds(0.1f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1) << "24 coins in level7";
  // Raised only after the first outcome has been logged, so the 24-coin entry cannot turn into a
  // completion.
  runValues().countCoins = 25;
  enter(events, finish);
  enter(events, finish);
  seconds(1.05f);
  EXPECT_EQ(logCount("LEVEL COMPLETE"), 2) << "every entry asks";
}

TEST_F(PlayerVehicleEventsTest, ACheckpointAddsThirtySecondsCountsDownAndGoesASecondLater) {
  playerController1& events = vehicle();
  Timer2& timer = f.scene().createObject("timer").addComponent<Timer2>();
  timer.TotalTime = 10;
  f.frames(1);  // the timer starts and ticks once: 9 s left
  EXPECT_EQ(runValues().countcheckpoint, 3);
  enter(events, tagged("checkpoint1", "checkpoint1"));
  // 9 s left plus 30 gives 39. No frame runs before the second checkpoint, so the timer does not
  // tick in between and the next sum is exactly 69.
  EXPECT_EQ(timer.CurrentTime, 39);
  EXPECT_EQ(timer.TotalTime, 39);
  EXPECT_EQ(runValues().countcheckpoint, 2);
  EXPECT_EQ(events.checkpointstext->text, " 2");
  EXPECT_EQ(logCount("2"), 1) << "checkpoint1 writes the count";
  enter(events, tagged("checkpoint2", "checkpoint2"));
  EXPECT_EQ(timer.CurrentTime, 69);
  EXPECT_EQ(events.checkpointstext->text, " 1");
  EXPECT_EQ(logCount("1"), 0) << "only checkpoint1 writes it";
  seconds(0.9f);
  EXPECT_TRUE(alive("checkpoint1"));
  seconds(0.2f);
  EXPECT_FALSE(alive("checkpoint1"));
  EXPECT_FALSE(alive("checkpoint2"));

  // Without a timer a checkpoint still counts.
  f.scene().removeObject(timer.gameObject());
  // Lets the removal take effect, so the next checkpoint really meets a level with no timer. The
  // count still drops from 1 to 0.
  f.frames(1);
  enter(events, tagged("checkpoint3", "checkpoint3"));
  EXPECT_EQ(runValues().countcheckpoint, 0);
}

TEST_F(PlayerVehicleEventsTest, SpeedPointsFailTooSlowPassesAndCountEither) {
  struct Case {
    const char* tag;
    float speed;
    bool fails;
    const char* text;
  };
  // Each pair brackets one limit: 100, 120 and 80. The limit itself passes, as the cases at
  // exactly 100 and 80 show.
  const Case cases[] = {
      {"speedpoint1", 99.9f, true, "cam1text"},  {"speedpoint1", 100, false, "cam1text"},
      {"speedpoint2", 119, true, "cam2text"},    {"speedpoint2", 120.5f, false, "cam2text"},
      {"speedpoint3", 79.9f, true, "cam3text"},  {"speedpoint3", 80, false, "cam3text"},
  };
  playerController1& events = vehicle();
  // Six passes take the counter from 3 down to -3; it is not held at zero.
  int left = 3;
  int failures = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.tag) + " at " + std::to_string(k.speed));
    // Set again in every round with no frame before the entry, because the waits of the round
    // before let the controller overwrite it.
    speedFigure(k.speed);
    GameObject& point = tagged(k.tag, k.tag);
    enter(events, point);
    EXPECT_EQ(runValues().countspeedpoint, --left);
    EXPECT_EQ(shown(k.text), !k.fails);
    // Past the 0.1 s delay of the failure. The log is not cleared between rounds, so the expected
    // count is a running total.
    seconds(0.15f);
    if (k.fails) ++failures;
    EXPECT_EQ(logCount("LEVEL FAILED"), failures);
    seconds(0.9f);  // 1 s after the pass the message goes
    EXPECT_FALSE(shown(k.text));
    EXPECT_TRUE(alive(k.tag));
    // Brings the round to 2.05 s. The point must be gone before the next round, which may create
    // another of the same name, or alive() could find the wrong one.
    seconds(1);
    EXPECT_FALSE(alive(k.tag)) << "removed 2 s after the pass";
  }
}

TEST_F(PlayerVehicleEventsTest, StoneZonesReleaseTheirStones) {
  playerController1& events = vehicle();
  auto stone = [&](const std::string& tag) {
    GameObject& o = tagged(tag.empty() ? "listed" : tag, tag, true);
    o.addComponent<Rigidbody>().setIsKinematic(true);
    return o.getComponent<Rigidbody>();
  };
  // Slot 0 stays empty so that index n is stone n.
  Rigidbody* byTag[13] = {};
  for (int n = 1; n <= 12; ++n) byTag[n] = stone("stone" + std::to_string(n));
  Rigidbody* listed[2] = {stone(""), stone("")};
  // Only this list is filled. The "test" zone works from another one, so entering it must leave
  // these stones held, while "test2" has to get past the empty middle entry to reach the last.
  events.fallingStone2 = {listed[0]->gameObject(), Handle<GameObject>(), listed[1]->gameObject()};

  enter(events, tagged("zone3", "col_for_stone3"));
  // Zone 3 frees stones 8 to 11 and nothing else.
  for (int n = 1; n <= 12; ++n) EXPECT_EQ(byTag[n]->isKinematic(), n < 8 || n > 11) << "stone" << n;
  enter(events, tagged("zone1", "col_for_stone1"));
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(byTag[n]->isKinematic());
  EXPECT_TRUE(byTag[12]->isKinematic()) << "no zone releases stone12";

  enter(events, tagged("test", "test"));  // an empty list releases nothing
  EXPECT_TRUE(listed[0]->isKinematic());
  enter(events, tagged("test2", "test2"));  // a gone entry is passed over
  EXPECT_FALSE(listed[0]->isKinematic());
  EXPECT_FALSE(listed[1]->isKinematic());
}

TEST_F(PlayerVehicleEventsTest, WaterSplashesStopsTheCameraAndFailsAfterASecondAndAHalf) {
  playerController1& events = vehicle();
  GameObject& camera = f.scene().createObject("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<Camera>();
  VehicleFollowCamera& follow = camera.addComponent<VehicleFollowCamera>();
  events.waterEffect = Prefab{"splash", [](Scene& s) -> GameObject& { return s.createObject("splash"); }};
  f.frames(1);
  EXPECT_TRUE(events.waterEffectpos->transform().isChildOf(events.transform())) << "follows the vehicle from start";

  enter(events, tagged("pond", "water"));
  EXPECT_FALSE(follow.enabled());
  GameObject* splash = f.scene().find("splash");
  ASSERT_NE(splash, nullptr);
  // The vehicle stands at the origin, so the marker is still at its first world position. The
  // splash has no parent and so would not move along with the vehicle.
  EXPECT_EQ(splash->transform().position(), Vec3(2, 1, 5));
  EXPECT_EQ(splash->transform().parent(), nullptr);
  // Together with the next 0.1 s this pins the failure between 1.15 and 1.25 s after the entry.
  seconds(1.15f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  seconds(0.1f);
  EXPECT_EQ(logCount("LEVEL FAILED"), 1);
  // Reaches 5.85 s after the splash, just short of its removal; the 0.2 s that follow go past 6 s.
  seconds(4.6f);
  EXPECT_TRUE(alive("splash"));
  seconds(0.2f);
  EXPECT_FALSE(alive("splash")) << "removed 6 s after the splash";
}

TEST_F(PlayerVehicleEventsTest, AStoneHitShovesTowardsMinusXTurnsTwentyDegreesAndSwitchesDamageOn) {
  playerController1& events = vehicle();
  events.thrust = 100;
  events.transform().setEulerAngles({0, 90, 0});  // facing +x: the shove still goes to world -x
  controllerOfCar->useDamage = false;
  GameObject& rock = tagged("rock", "stone7", true);
  GameObject& log = tagged("log", "wood", true);
  // The wooden log comes first because the stone hit switches damage on, after which an ignored
  // hit could no longer be told apart.
  events.onCollisionEnter(collisionWith(log));
  EXPECT_FALSE(controllerOfCar->useDamage);
  EXPECT_NEAR(events.transform().eulerAngles().y, 90, 1e-3f);

  events.onCollisionEnter(collisionWith(rock));
  EXPECT_NEAR(events.transform().eulerAngles().y, 110, 1e-3f);
  EXPECT_TRUE(controllerOfCar->useDamage);
  f.frames(1);  // the push acts over the next physics step: 100 m/s^2 for 0.02 s
  // 100 × 0.02 gives 2 m/s. The frame lasts 0.05 s, longer than one step, so a push that kept
  // acting would go beyond that.
  EXPECT_NEAR(events.rb->velocity().x, -2, 0.05f);
  // At heading 90 the vehicle's own sideways axis lies along world z, so a shove in local space
  // would show up here.
  EXPECT_NEAR(events.rb->velocity().z, 0, 0.05f);
}

TEST_F(PlayerVehicleEventsTest, WithoutALevelControllerAFailureOnlyHidesTheTexts) {
  playerController1& events = vehicle();
  f.scene().removeObject(controller->gameObject());
  f.frames(1);
  // Above the limit of 120, so the pass shows its text and queues no failure of its own.
  speedFigure(150);
  enter(events, tagged("sp", "speedpoint2"));
  ASSERT_TRUE(shown("cam2text"));
  // Called directly with no time passing, so the text is hidden by these calls and not by the
  // message's own 1 s delay.
  events.levelFailedFnc();
  events.levelcompeletFnc();
  EXPECT_FALSE(shown("cam2text"));
  EXPECT_EQ(logCount("LEVEL FAILED"), 0);
  EXPECT_EQ(logCount("LEVEL COMPLETE"), 0);
}

}  // namespace
}  // namespace offroad::testing
