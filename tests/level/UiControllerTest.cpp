/*
 * Drives real level scenes through UiController and checks the panels, the time scale, the saved
 * record and the log after each step. A level opens with time stopped behind the objective;
 * okObjective starts play, and pause, completion, failure or leaving follow from there. Rewards
 * and unlocks are read back from the record, which outlives a scene change within one test. The ad
 * tests build their own game with ads that fill, because an ad on screen takes the touches meant
 * for the buttons.
 */
#include "level/UiController.h"

#include <gtest/gtest.h>

#include "level/Timer2.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Scene.h"
#include "platform/save/SaveRecord.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiElement.h"
#include "state/SharedRunValues.h"
#include "ads/AdTestSupport.h"
#include "support/GameScreens.h"

using namespace offroad;
using offroad::testing::GameScreens;
using offroad::testing::withFill;
using offroad::testing::SceneFixture;

namespace {

// A real level scene from the game's own builders, opened headless.
class LevelTest : public ::testing::Test, protected GameScreens {
 protected:
  // Loads the scene and returns its controller. A second call replaces the scene, so references
  // from the first must not be used. The call inside names GameScreens because this function hides
  // the base one and would otherwise call itself.
  UiController& open(const std::string& scene) {
    GameScreens::open(scene);
    return *f.scene().findObjectOfType<UiController>();
  }
};

TEST_F(LevelTest, OpensBehindTheObjectiveWithTimeStoppedAndRegistersItself) {
  UiController& c = open("level1");
  EXPECT_EQ(f.engine.time().timeScale, 0);
  EXPECT_TRUE(active("objectivePanel"));
  EXPECT_FALSE(active("gameplayPanel"));
  EXPECT_EQ(runValues().uiinstance.get(), &c);
  EXPECT_FALSE(runValues().steeringbool);
  c.okObjective();
  EXPECT_EQ(f.engine.time().timeScale, 1);
  EXPECT_TRUE(active("gameplayPanel"));
  EXPECT_FALSE(active("objectivePanel"));
  EXPECT_TRUE(runValues().steeringbool);
}

TEST_F(LevelTest, BackKeyActsByState) {
  // The back key pauses only during play and resumes only from the pause; result panels, the objective and
  // the video offer ignore it.
  struct Case {
    const char* name;
    void (*enter)(UiController&);
    bool pausedAfter;
    float timeScaleAfter;
  };
  // Objective and pause both hold time at 0, so the two result columns work together: the back key
  // must leave the objective at 0 but bring the pause to 1. The lambdas capture nothing, which
  // lets them convert to plain function pointers.
  const Case cases[] = {
      {"objective", [](UiController&) {}, false, 0},
      {"playing", [](UiController& c) { c.okObjective(); }, true, 0},
      {"paused", [](UiController& c) { c.okObjective(); c.pausegame(); }, false, 1},
      {"completed", [](UiController& c) { c.okObjective(); c.lvlComp(); }, false, 1},
      {"failed", [](UiController& c) { c.okObjective(); c.lvlfail(); }, false, 1},
      {"video offer", [](UiController& c) { c.okObjective(); c.watch_video_panel(); }, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UiController& c = open("level3");
    k.enter(c);
    backKey();
    EXPECT_EQ(active("levelpaused"), k.pausedAfter);
    EXPECT_EQ(f.engine.time().timeScale, k.timeScaleAfter);
  }
}

TEST_F(LevelTest, BackKeyDoesNothingOutsideLevelScenes) {
  // A level controller placed in a scene with another name ignores the back key.
  f.load("practice", [](Scene& s) { s.createObject("c").addComponent<UiController>(); });
  f.frames(1);
  UiController& c = *f.scene().findObjectOfType<UiController>();
  c.levelpaused = f.scene().createObject("levelpaused");
  c.levelpaused->setActive(false);
  // Puts the controller into play, the state in which a level scene would pause, so only the
  // scene's name can be what keeps the panel hidden.
  c.okObjective();
  backKey();
  EXPECT_FALSE(c.levelpaused->activeSelf());
  EXPECT_EQ(f.engine.time().timeScale, 1);
}

TEST_F(LevelTest, CompletionUnlocksTheNextLevelAndPaysTheReward) {
  struct Case {
    const char* scene;
    const char* unlock;
    int reward;
  };
  const Case cases[] = {{"level1", "lvl2", 6000},   {"level2", "lvl3", 8000},   {"level3", "lvl4", 10000},
                        {"level4", "lvl5", 11000},  {"level5", "lvl6", 13000},  {"level6", "lvl7", 15000},
                        {"level7", "lvl8", 16000},  {"level8", "lvl9", 18000},  {"level9", "lvl10", 20000},
                        {"level10", "lvl11", 22000}};
  // The record carries over from level to level, so the balance is a running total: 500, then 6500
  // after level1, 14500 after level2 and 139500 at the end.
  int cash = 500;
  record().setInt("EarnedCash", cash);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scene);
    UiController& c = open(k.scene);
    c.okObjective();
    c.lvlComp();
    cash += k.reward;
    EXPECT_EQ(record().getInt(k.unlock), 1);
    EXPECT_EQ(record().getInt("EarnedCash"), cash);
    EXPECT_TRUE(active("levelcomplete"));
    // The level keeps running behind the panel.
    EXPECT_EQ(f.engine.time().timeScale, 1);
    EXPECT_TRUE(active("gameplayPanel"));
  }
  EXPECT_EQ(f.log().count("LEVEL COMPLETE"), 10);
}

TEST_F(LevelTest, CompletingTwiceAddsTheRewardTwice) {
  UiController& c = open("level4");
  c.lvlComp();
  // Each call pays level4's 11000, starting here from an empty record: 2 x 11000 = 22000, while
  // the unlock simply stays 1.
  c.lvlComp();
  EXPECT_EQ(record().getInt("EarnedCash"), 22000);
  EXPECT_EQ(record().getInt("lvl5"), 1);
}

TEST_F(LevelTest, OtherScenesCompleteWithoutWritingTheRecord) {
  // level11 is the first scene past the rewarded ones.
  for (const char* scene : {"level11", "level12"}) {
    SCOPED_TRACE(scene);
    f.log().clear();
    UiController& c = open(scene);
    c.lvlComp();
    EXPECT_TRUE(record().entries().empty());
    EXPECT_TRUE(active("levelcomplete"));
    EXPECT_TRUE(f.log().contains("LEVEL COMPLETE"));
  }
}

TEST_F(LevelTest, TheRewardStopsAtTheLargestBalance) {
  // Only 647 below the largest int, so level1's 6000 does not fit: the balance stops at 2147483647
  // instead of wrapping negative, and the unlock is still written.
  record().setInt("EarnedCash", 2147483000);
  UiController& c = open("level1");
  c.lvlComp();
  EXPECT_EQ(record().getInt("EarnedCash"), 2147483647);
  EXPECT_EQ(record().getInt("lvl2"), 1);
  c.lvlComp();
  EXPECT_EQ(record().getInt("EarnedCash"), 2147483647);
}

TEST_F(LevelTest, FailureShowsItsPanelEachTimeAndWritesNothing) {
  UiController& c = open("level2");
  c.okObjective();
  c.lvlfail();
  c.lvlfail();
  EXPECT_TRUE(active("levelFailed"));
  EXPECT_EQ(f.log().count("LEVEL FAILED"), 2);
  EXPECT_TRUE(record().entries().empty());
  EXPECT_EQ(f.engine.time().timeScale, 1);
}

TEST_F(LevelTest, LeavingTheLevelSetsOrLeavesTheTimeScale) {
  struct Case {
    const char* name;
    void (*leave)(UiController&);
    const char* sceneAfter;
    float timeScaleRightAfter;
  };
  const Case cases[] = {
      {"nextBtn", [](UiController& c) { c.nextBtn(); }, "levelSelection", 1},
      {"restart", [](UiController& c) { c.restart(); }, "level5", 0},
      {"home", [](UiController& c) { c.home(); }, "mainMenu", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UiController& c = open("level5");
    c.pausegame();  // time stopped
    k.leave(c);
    // Read before a frame runs, since the next frame brings in the new scene and a level stops
    // time when it opens. nextBtn sets the scale to 1 at once; the other two leave the pause's 0.
    EXPECT_EQ(f.engine.time().timeScale, k.timeScaleRightAfter);
    f.frames(1);
    EXPECT_EQ(f.engine.scenes().activeName(), k.sceneAfter);
  }
}

TEST_F(LevelTest, MinimapButtonHidesThenShowsTheMap) {
  UiController& c = open("level1");
  c.okObjective();
  Camera* map = f.scene().findWithTag("minimap")->getComponent<Camera>();
  ASSERT_TRUE(map->enabled());
  c.MinimapFnc();
  EXPECT_FALSE(map->enabled());
  EXPECT_FALSE(active("rawImage"));
  c.MinimapFnc();
  EXPECT_TRUE(map->enabled());
  EXPECT_TRUE(active("rawImage"));
}

// Touches the middle of a named button for one frame each way, as a finger would.
void tapButton(SceneFixture& f, const std::string& name) {
  const Rect r = f.scene().find(name)->getComponent<UiElement>()->screenRect(f.engine.screen());
  // screenRect measures y from the top and touches from the bottom, hence the flip: on a screen
  // 720 high, a centre at 100 is touched at 620.
  const Vec2 p{r.center().x, static_cast<float>(f.engine.screen().height()) - r.center().y};
  f.engine.input().touchBegan(3, p);
  f.frames(1);
  f.engine.input().touchEnded(3, p);
  f.frames(1);
}

TEST(LevelAds, WhileAFullScreenAdShowsTouchesDoNotReachTheButtons) {
  GameScreens game(withFill(AdFill::Ready));
  SceneFixture& f = game.f;
  UiController& c = game.startLevel("level1");
  c.pausegame();  // asks for an interstitial, which shows as soon as it has loaded
  f.frames(2);
  ASSERT_TRUE(f.engine.fullScreenAdShowing());
  tapButton(f, "resume");
  EXPECT_EQ(f.engine.time().timeScale, 0) << "the ad took the touch";
  // The pause holds game time at 0, yet the ad still runs out, as its length does not depend on
  // the time scale. The same tap then works, which shows the first one was aimed right.
  f.simulate(2.5f);
  ASSERT_FALSE(f.engine.fullScreenAdShowing());
  tapButton(f, "resume");
  EXPECT_EQ(f.engine.time().timeScale, 1);
}

TEST(LevelAds, TheClockFailingTheRunEverySecondShowsOneInterstitial) {
  GameScreens game(withFill(AdFill::Ready));
  SceneFixture& f = game.f;
  UiController& c = game.startLevel("level1");
  runValues().timerInstance->CurrentTime = 1;
  f.simulate(8);  // out of time after a second, then failed again every second
  EXPECT_GE(f.log().count("LEVEL FAILED"), 6);
  int interstitials = 0;
  // The comparison adds 1 or 0, so an ad of another kind in the list does not count.
  for (const ShownAd& a : f.engine.ads().shownAds()) interstitials += a.kind == AdKind::Interstitial;
  EXPECT_EQ(interstitials, 1);
  ASSERT_FALSE(f.engine.fullScreenAdShowing());
  tapButton(f, "restart");
  f.frames(2);
  EXPECT_TRUE(game.active("objectivePanel")) << "the level opened again";
}

TEST_F(LevelTest, AMissingPanelSkipsOnlyItsStep) {
  UiController& c = open("level1");
  // Empties the reference, as in a scene without this panel; the unlock and the log line must
  // still come through.
  c.levelcomplete.reset();
  c.lvlComp();
  EXPECT_EQ(record().getInt("lvl2"), 1);
  EXPECT_TRUE(f.log().contains("LEVEL COMPLETE"));
}

}  // namespace
