// Every level scene holds the common parts a level run needs, wired to each other by the names and fields
// the scripts use; refused level settings build nothing.
#include "content/LevelScene.h"

#include <gtest/gtest.h>

#include "front/musiccontroller.h"
#include "level/Camera_Manager.h"
#include "level/Playerrespawn.h"
#include "level/SwithCamras.h"
#include "level/Timer2.h"
#include "level/UiController.h"
#include "level/minimap.h"
#include "level/playerControler2.h"
#include "level/playerController1.h"
#include "level/vehicle/PedalButton.h"
#include "level/vehicle/VehicleController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "state/SharedRunValues.h"
#include "support/GameScreens.h"

using namespace offroad;
using offroad::testing::GameScreens;
using offroad::testing::SceneFixture;

namespace {

class LevelSceneTest : public ::testing::Test {
 protected:
  void open(const std::string& name) { game.open(name); }
  GameObject* object(const std::string& name) { return f.scene().find(name, true); }
  GameScreens game;
  SceneFixture& f = game.f;
};

TEST_F(LevelSceneTest, EveryLevelSceneHoldsTheCommonParts) {
  // The read-outs a level shows: those of the items its file places, right under the pause button. The
  // others are there, wired and hidden.
  struct Counters {
    bool coins, checkpoints, speedPoints;
  };
  const Counters shown[16] = {
      {},
      {false, false, false},  // level1: the road alone
      {false, false, false},  // level2: falling stones
      {false, false, false},  // level3: a race
      {false, false, false},  // level4: animals
      {false, false, false},  // level5: bridges
      {false, true, false},   // level6: three checkpoints
      {true, false, false},   // level7: coins
      {false, false, true},   // level8: three speed points
      {false, false, false},  // level9: water
      {false, false, false},  // level10: the final race
      {false, false, false},  // level11 .. 15: the first five again, at other times of day
      {false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},
  };
  for (int n = 1; n <= 15; ++n) {
    const std::string name = "level" + std::to_string(n);
    SCOPED_TRACE(name);
    open(name);
    Scene& s = f.scene();
    // Five vehicles, each dressed for a level run; only the selected one ("buss" absent: car5) is on.
    const std::vector<GameObject*> vehicles = s.findAllWithTag("Player");
    ASSERT_EQ(vehicles.size(), 1u);
    EXPECT_EQ(vehicles[0]->name, "car5");
    for (const char* car : {"car1", "car2", "car3", "car4", "car5"}) {
      GameObject* v = object(car);
      ASSERT_NE(v, nullptr) << car;
      EXPECT_EQ(v->tag, "Player");
      EXPECT_NE(v->getComponent<playerController1>(), nullptr);
      EXPECT_NE(v->getComponent<playerControler2>(), nullptr);
      Camera_Manager* cameras = v->getComponent<Camera_Manager>();
      ASSERT_NE(cameras, nullptr);
      EXPECT_EQ(cameras->player_Cameras.size(), 3u);
      EXPECT_TRUE(v->getComponent<VehicleController>()->mobileController);
    }
    EXPECT_NE(s.findObjectOfType<Timer2>(), nullptr);
    EXPECT_NE(s.findObjectOfType<SwithCamras>(), nullptr);
    EXPECT_NE(s.findObjectOfType<minimap>(), nullptr);
    Playerrespawn* respawn = s.findObjectOfType<Playerrespawn>();
    ASSERT_NE(respawn, nullptr);
    EXPECT_GE(respawn->spawnPoints.size(), 1u);
    for (const char* hud : {"minsText", "secsText", "checkpointstext", "coinstext", "cam1text", "cam2text",
                            "cam3text", "speedpointstext", "respawn_count", "switch_Camera", "watchVideoPanel", "ShowRewardedVexaADS",
                            "watch_Video", "V_NotFoundPanel", "gasPedal", "brakePedal", "leftArrow", "rightArrow",
                            "handbrakeButton", "boostButton", "MinimapFnc", "pausegame", "okObjective"})
      EXPECT_NE(object(hud), nullptr) << hud;
    EXPECT_EQ(s.findObjectsOfType<PedalButton>(true).size(), 6u);
    const std::pair<const char*, bool> readOuts[] = {{"coinstextBox", shown[n].coins},
                                                     {"checkpointstextBox", shown[n].checkpoints},
                                                     {"speedpointstextBox", shown[n].speedPoints}};
    for (const auto& [box, on] : readOuts) {
      SCOPED_TRACE(box);
      GameObject* o = object(box);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->activeSelf(), on);
      if (on) {
        EXPECT_EQ(o->getComponent<UiElement>()->offset.y, 104);
      }
    }
  }
}

TEST_F(LevelSceneTest, TheRightColumnStaysClearOfTheDrivingControls) {
  // The proving ground shows all three read-outs: the camera and respawn buttons then stand beside them.
  open("testLevel");
  const Screen& screen = f.engine.screen();
  auto rect = [&](const char* name) { return object(name)->getComponent<UiElement>()->screenRect(screen); };
  auto apart = [](const Rect& a, const Rect& b) {
    return a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
  };
  for (const char* box : {"coinstextBox", "checkpointstextBox", "speedpointstextBox"})
    EXPECT_TRUE(object(box)->activeSelf()) << box;
  for (const char* button : {"switch_Camera", "respawn_count"})
    for (const char* other : {"handbrakeButton", "boostButton", "coinstextBox", "checkpointstextBox",
                              "speedpointstextBox", "pausegame"}) {
      SCOPED_TRACE(std::string(button) + " and " + other);
      EXPECT_TRUE(apart(rect(button), rect(other)));
    }
}

TEST_F(LevelSceneTest, ReadOutsAndButtonsAreWiredToTheirScripts) {
  f.engine.save().setInt("buss", 130);
  f.engine.save().setString("Music", "Off");
  open("level2");
  Scene& s = f.scene();
  GameObject* car = s.findWithTag("Player");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->name, "car3");
  playerController1& events = *car->getComponent<playerController1>();
  EXPECT_EQ(events.cam1text.get(), object("cam1text"));
  EXPECT_EQ(events.checkpointstext.get(), object("checkpointstext")->getComponent<Text>());
  EXPECT_TRUE(static_cast<bool>(events.waterEffect));
  EXPECT_TRUE(events.waterEffectpos->transform().isChildOf(car->transform()));
  EXPECT_EQ(car->getComponent<playerControler2>()->coinstext.get(), object("coinstext")->getComponent<Text>());
  Timer2& timer = *s.findObjectOfType<Timer2>();
  EXPECT_EQ(timer.minsText.get(), object("minsText")->getComponent<Text>());
  EXPECT_EQ(timer.TotalTime, 165);  // the timeLimit of data/levels/level2.json
  // The respawn button respawns and holds the vehicle; the camera button cycles its cameras.
  const std::vector<std::string> respawn = object("respawn_count")->getComponent<Button>()->onClick.describe();
  EXPECT_EQ(respawn, (std::vector<std::string>{"UiController.respawn_count", "SwithCamras.respwnFunc"}));
  EXPECT_EQ(object("switch_Camera")->getComponent<Button>()->onClick.describe(),
            std::vector<std::string>{"SwithCamras.switch_Camera"});
  EXPECT_EQ(object("watch_Video")->getComponent<Button>()->onClick.describe(),
            std::vector<std::string>{"UiController.watch_Video"});
  // The level's own tune loops under the menu's Music switch, here off.
  GameObject* music = object("levelMusic");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->getComponent<musiccontroller>(), nullptr);
  const AudioSource& tune = *music->getComponent<AudioSource>();
  EXPECT_EQ(tune.clip, GameSounds::levelMusic());
  EXPECT_TRUE(tune.loop);
  EXPECT_EQ(tune.volume, 0);
  // The registered instances are this scene's.
  EXPECT_EQ(runValues().pl_instance.get(), s.findObjectOfType<Playerrespawn>());
  EXPECT_EQ(runValues().timerInstance.get(), &timer);
  EXPECT_EQ(runValues().uiinstance.get(), s.findObjectOfType<UiController>());
}

TEST_F(LevelSceneTest, TheMenusControlChoiceSetsTheSteering) {
  // Buttons by default; the steering wheel when the main menu chose it.
  struct Case {
    bool isSteering;
    bool wheel;
  };
  for (const Case k : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(k.isSteering);
    runValues().isSteering = k.isSteering;
    runValues().isButtons = !k.isSteering;
    open("level1");
    f.scene().findObjectOfType<UiController>()->okObjective();
    f.frames(2);
    VehicleController& c = *f.scene().findWithTag("Player")->getComponent<VehicleController>();
    EXPECT_EQ(c.steeringWheelControl, k.wheel);
    EXPECT_EQ(object("leftArrow")->activeInHierarchy(), !k.wheel);
    EXPECT_TRUE(object("gasPedal")->activeInHierarchy());
  }
}

TEST_F(LevelSceneTest, RefusedSettingsBuildNothingAndSayWhy) {
  struct Case {
    const char* what;
    void (*spoil)(LevelSettings&);
    const char* error;
  };
  const Case cases[] = {
      {"negative time", [](LevelSettings& l) { l.timeLimit = -5; }, "level3: timeLimit must be above 0 seconds, got -5"},
      {"no spawn point", [](LevelSettings& l) { l.spawnPoints.clear(); },
       "level3: spawnPoints must hold at least one place"},
      {"level number", [](LevelSettings& l) { l.levelNumber = 16; }, "level16: levelNumber must be 0 .. 15"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    LevelSettings level;
    level.levelNumber = 3;
    level.spawnPoints = {{{0, 0, 0}, 0}};
    k.spoil(level);
    Scene& s = f.load(std::string("refused ") + k.what, [](Scene&) {});
    const LevelSceneParts parts = buildLevelCommonParts(s, level);
    EXPECT_EQ(parts.error, k.error);
    EXPECT_TRUE(s.objects().empty());
    EXPECT_TRUE(f.log().contains(std::string("content: ") + k.error));
  }
  // Without a countdown the level has no timer.
  LevelSettings untimed;
  untimed.hasTimer = false;
  untimed.timeLimit = -1;
  untimed.spawnPoints = {{{0, 0, 0}, 0}};
  Scene& s = f.load("untimed", [](Scene&) {});
  const LevelSceneParts parts = buildLevelCommonParts(s, untimed);
  EXPECT_TRUE(parts.ok());
  EXPECT_EQ(parts.timer, nullptr);
  EXPECT_EQ(s.findObjectOfType<Timer2>(true), nullptr);
}

}  // namespace
