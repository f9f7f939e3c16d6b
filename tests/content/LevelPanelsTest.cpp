// The level's panels tell the player what happened: the objective what the run is played for, the complete
// panel the reward, the time left and the balance, the failed panel what ended the run. The words sit beside
// the level's own steps, which stay as they are (the same failures, log lines and panels).
#include "content/LevelPanels.h"

#include <gtest/gtest.h>

#include "content/LevelSettings.h"
#include "level/AnimalScript.h"
#include "level/Timer2.h"
#include "level/UiController.h"
#include "level/finishtriggerScript.h"
#include "level/playerController1.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiElement.h"
#include "state/SceneNames.h"
#include "state/SharedRunValues.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

class LevelPanelsTest : public ::testing::Test {
 public:  // the table of causes below drives the fixture
  LevelPanelsTest() { f.frameTime = 0.05f; }

  /// A level scene named `name` with the panels, the level controller wired to them, a countdown of
  /// `timeLimit` seconds (none for 0) and the player's vehicle with its events; play has begun.
  UiController& open(const std::string& name, int levelNumber, float timeLimit = 100) {
    f.load(name, [levelNumber, timeLimit](Scene& s) {
      UiController& c = s.createObject("LevelController").addComponent<UiController>();
      GameObject& canvas = s.createObject("Canvas");
      canvas.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
      LevelSettings level;
      level.levelNumber = levelNumber;
      level.hasTimer = timeLimit > 0;
      level.timeLimit = timeLimit;
      buildLevelPanels(s, canvas, c, level);
      if (level.hasTimer) s.createObject("Timer").addComponent<Timer2>().TotalTime = timeLimit;
      GameObject& car = s.createObject("car");
      car.tag = "Player";
      car.addComponent<BoxCollider>();
      car.addComponent<Rigidbody>().setUseGravity(false);
      car.addComponent<VehicleController>().canControl = false;
      car.addComponent<playerController1>();
    });
    f.frames(1);
    UiController& c = *f.scene().findObjectOfType<UiController>();
    c.okObjective();
    return c;
  }
  std::string text(const std::string& name) { return f.scene().find(name, true)->getComponent<Text>()->text; }
  bool active(const std::string& name) { return f.scene().find(name, true)->activeInHierarchy(); }
  playerController1& events() { return *f.scene().findObjectOfType<playerController1>(); }
  Timer2& timer() { return *f.scene().findObjectOfType<Timer2>(); }
  /// The player's vehicle drives into a zone of that tag at that speed figure.
  void enter(const std::string& tag, float speed = 0) {
    GameObject& zone = f.scene().createObject(tag + "Zone");
    zone.tag = tag;
    zone.transform().setPosition({1000, -500, 0});
    zone.addComponent<BoxCollider>().setIsTrigger(true);
    f.scene().findWithTag("Player")->getComponent<VehicleController>()->speed = speed;
    events().onTriggerEnter(*zone.getComponent<BoxCollider>());
  }
  void timeUp() {
    timer().CurrentTime = 0;
    timer().GameTimer();
  }

  SceneFixture f;
};

TEST_F(LevelPanelsTest, TheObjectiveTellsTheTimeAndTheReward) {
  open("level7", 7);
  EXPECT_EQ(text("objectiveTimeValue"), "01:40");
  EXPECT_EQ(text("objectiveRewardValue"), "16000");
  // Outside the ten levels there is no reward to tell, and without a countdown no time.
  open("provingGround", 0, 0);
  EXPECT_EQ(f.scene().find("objectiveTimeValue", true), nullptr);
  EXPECT_EQ(f.scene().find("objectiveRewardValue", true), nullptr);
}

TEST_F(LevelPanelsTest, CompletePanelTellsTheRewardTheTimeLeftAndTheBalance) {
  f.engine.save().setInt("EarnedCash", 2500);
  UiController& c = open("level4", 4);
  timer().CurrentTime = 65.4f;
  c.lvlComp();
  EXPECT_TRUE(active("levelcomplete"));
  EXPECT_EQ(text("completeReward"), "+11000");
  EXPECT_EQ(text("completeTimeLeft"), "01:05");
  EXPECT_EQ(text("completeCash"), "13500");
  EXPECT_EQ(f.engine.log().count("LEVEL COMPLETE"), 1);

  // No reward on the proving ground: its row is hidden and the time left moves up into its place.
  UiController& ground = open("provingGround", 0);
  ground.lvlComp();
  EXPECT_FALSE(active("completeRewardRow"));
  EXPECT_TRUE(active("completeTimeLeftRow"));
  EXPECT_EQ(f.scene().find("completeTimeLeftRow", true)->getComponent<UiElement>()->offset.y, 196);
  EXPECT_EQ(f.scene().find("completeCashRow", true)->getComponent<UiElement>()->offset.y, 252);
}

TEST_F(LevelPanelsTest, FailedPanelTellsWhatEndedTheRun) {
  struct Case {
    const char* what;
    const char* scene;
    void (*end)(LevelPanelsTest&, UiController&);
    float wait;  // seconds of play until the failure shows
    const char* title;
    const char* line;
    int failures;  // "LEVEL FAILED" lines by then: the level's own steps are unchanged
  };
  const Case cases[] = {
      {"the countdown", "level3", [](LevelPanelsTest& t, UiController&) { t.timeUp(); }, 0, "TIME UP",
       "The clock ran out before you reached the finish.", 1},
      {"water", "level3", [](LevelPanelsTest& t, UiController&) { t.enter("water"); }, 1.3f, "INTO THE WATER",
       "The vehicle drove into deep water.", 1},
      // Speed point 2 asks for a speed figure of 120: 144 km/h on the dashboard.
      {"a slow speed point", "level8", [](LevelPanelsTest& t, UiController&) { t.enter("speedpoint2", 90); }, 0.2f,
       "TOO SLOW", "That speed point asks for 144 km/h or more.", 1},
      {"too few coins", "level7",
       [](LevelPanelsTest& t, UiController&) {
         runValues().countCoins = 3;
         t.enter("LevelFinish");
       },
       1.1f, "NOT ENOUGH COINS", "You reached the finish with 3 of the 25 coins it asks for.", 1},
      {"an animal", "level3",
       [](LevelPanelsTest& t, UiController&) {
         t.f.scene().createObject("deer").addComponent<AnimalScript>().levelFailedFunc();
       },
       0, "AN ANIMAL WAS HIT", "Slow down where animals cross the road.", 1},
      {"a rival first", "level3",
       [](LevelPanelsTest& t, UiController&) {
         t.f.scene().createObject("finish").addComponent<finishtriggerScript>().failed_this();
       },
       0, "BEATEN TO THE FINISH", "A rival crossed the finish line before you.", 1},
      {"no video", "level3", [](LevelPanelsTest&, UiController& c) { c.watch_Video(); }, 3.9f, "NO VIDEO",
       "No video could be shown to continue the run.", 1},
      {"nothing named", "level3", [](LevelPanelsTest&, UiController& c) { c.lvlfail(); }, 0, "RUN OVER",
       "Try the level again.", 1},
      // Water at once, a slow speed point a moment later: the speed point's failure falls due first (0.1 s
      // against 1.2 s) and is the one told; the water's still comes.
      {"the failure due first", "level8",
       [](LevelPanelsTest& t, UiController&) {
         t.enter("water");
         t.enter("speedpoint1", 50);
       },
       1.3f, "TOO SLOW", "That speed point asks for 120 km/h or more.", 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    UiController& c = open(k.scene, scene_names::levelNumber(k.scene));
    const int before = f.engine.log().count("LEVEL FAILED");
    k.end(*this, c);
    f.simulate(k.wait);
    EXPECT_TRUE(active("levelFailed"));
    EXPECT_EQ(text("failCause"), k.title);
    EXPECT_EQ(text("failCauseText"), k.line);
    EXPECT_EQ(f.engine.log().count("LEVEL FAILED") - before, k.failures);
  }
}

TEST_F(LevelPanelsTest, ACompletedLevelShowsItsCompletePanelOverAFailure) {
  // The run goes on behind a result panel: the clock can run out after the finish, or in the second before
  // the finish counts. Both panels show; the complete one is on top and its buttons take the touches.
  struct Case {
    const char* what;
    bool failFirst;
  };
  for (const Case k : {Case{"time up after the finish", false}, Case{"time up just before it counts", true}}) {
    SCOPED_TRACE(k.what);
    UiController& c = open("level3", 3);
    if (k.failFirst) timeUp();
    c.lvlComp();
    if (!k.failFirst) timeUp();
    EXPECT_TRUE(active("levelFailed"));
    EXPECT_TRUE(active("levelcomplete"));
    Button* next = nullptr;
    for (Button* b : f.scene().find("levelcomplete", true)->getComponentsInChildren<Button>(true))
      if (b->gameObject().name == "nextBtn") next = b;
    ASSERT_NE(next, nullptr);
    const Screen& screen = f.engine.screen();
    const Vec2 at = next->gameObject().getComponent<UiElement>()->screenRect(screen).center();
    EXPECT_EQ(UiEventSystem::buttonAt(f.scene(), screen, at), next);
  }
}

TEST_F(LevelPanelsTest, TheFirstCauseOfARunStands) {
  // Once the time is up the countdown fails the level every second; a later failure keeps the first words.
  open("level3", 3);
  timeUp();
  enter("water");
  f.simulate(1.3f);
  EXPECT_EQ(text("failCause"), "TIME UP");
  EXPECT_EQ(f.engine.log().count("LEVEL FAILED"), 3);  // the countdown's, a second tick's and the water's
}

}  // namespace
