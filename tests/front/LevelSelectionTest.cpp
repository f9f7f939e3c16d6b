// Level selection as the game builds it: the preselection scan, SelectScene's table, the lock look, the
// 5-second load and the back key that drops it.
#include "front/levelSelection.h"

#include <gtest/gtest.h>

#include <map>

#include "front/FrontTestSupport.h"
#include "platform/ads/AdNetwork.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Button.h"

using namespace offroad;
using offroad::testing::clicksOn;
using offroad::testing::GameScreens;

namespace {

// Drives the level selection screen from saved "lvlN" keys and reads back the chosen level, the
// highlights, the lock look and the scene that follows. openWith fills the record and opens the
// screen, whose start picks the level; tests then call the script or its buttons and advance
// frames where a scene change is due. The highlight check goes through glows, and clicks are
// counted on the soundStatus player of the scene currently open.
struct Levels : GameScreens {
  using GameScreens::GameScreens;
  levelSelection& openWith(const std::map<std::string, int>& keys) {
    // The keys go in before the scene opens, because the preselection is made from the record at
    // start.
    for (const auto& [key, value] : keys) record().setInt(key, value);
    open("levelSelection");
    return script<levelSelection>();
  }
  /// The numbers of the highlights shown, e.g. "3".
  std::string glows() {
    std::string out;
    // Collects every active glow in ascending order with a space between, so two highlights would
    // give "2 3". Comparing with a single number thus also proves that no other highlight is left
    // on.
    for (int n = 1; n <= 10; ++n)
      if (active("glow" + std::to_string(n))) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
  }
  AudioSource& clickPlayer() { return *object("soundStatus").getComponent<AudioSource>(); }
};

TEST(LevelSelectionTest, StartPreselectsTheHighestOpenLevel) {
  struct Case {
    const char* name;
    std::map<std::string, int> keys;
    const char* selected;
  };
  const Case cases[] = {
      {"fresh record", {}, "level1"},
      {"lvl2 .. lvl5 open", {{"lvl2", 1}, {"lvl3", 1}, {"lvl4", 1}, {"lvl5", 1}}, "level5"},
      {"a gap does not stop the scan", {{"lvl3", 1}}, "level3"},
      {"only exactly 1 opens", {{"lvl2", 1}, {"lvl4", 2}}, "level2"},
      {"lvl11 is not read", {{"lvl11", 1}}, "level1"},
      {"every level", {{"lvl2", 1}, {"lvl6", 1}, {"lvl10", 1}}, "level10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Levels s;
    // Set before opening, so that the check for 1 below shows the screen itself restarted time.
    s.f.engine.time().timeScale = 0;  // as a level paused and left would leave it
    levelSelection& screen = s.openWith(c.keys);
    EXPECT_EQ(screen.currentLevel(), c.selected);
    // Drops the five letters of "level": "level10" leaves "10", which must be the only highlight.
    EXPECT_EQ(s.glows(), std::string(c.selected).substr(5));
    EXPECT_TRUE(s.active("NextButton")) << "the scene's own state of the buttons stands";
    EXPECT_FALSE(s.active("lockedButton"));
    EXPECT_EQ(s.f.engine.time().timeScale, 1);
  }
}

TEST(LevelSelectionTest, SelectSceneMovesTheHighlightAndShowsPlayOrLocked) {
  struct Case {
    const char* name;
    bool next, locked;
    const char* glows;
  };
  // Record: levels 2 and 3 open, 4 saved as 2 (locked).
  const Case cases[] = {
      {"level1", true, false, "1"},   {"level3", true, false, "3"},  {"level4", false, true, "4"},
      {"level10", false, true, "10"}, {"level12", true, false, "3"},  // unknown: stored, nothing visible
      {"Level2", true, false, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Levels s;
    levelSelection& screen = s.openWith({{"lvl2", 1}, {"lvl3", 1}, {"lvl4", 2}});
    // Clicks are compared as a difference, and one is expected even for a locked or unknown level.
    const int before = clicksOn(s.clickPlayer());
    screen.SelectScene(c.name);
    EXPECT_EQ(screen.currentLevel(), c.name);
    EXPECT_EQ(s.active("NextButton"), c.next);
    EXPECT_EQ(s.active("lockedButton"), c.locked);
    EXPECT_EQ(s.glows(), c.glows);
    EXPECT_EQ(clicksOn(s.clickPlayer()) - before, 1);
  }
}

TEST(LevelSelectionTest, TilesSelectTheirLevelAndLockedOnesLookLocked) {
  Levels s;
  s.openWith({{"lvl2", 1}});
  for (int n = 1; n <= 10; ++n) {
    const std::string lock = "lock" + std::to_string(n);
    // Level 1 needs no key and lvl2 is saved as 1, so locks 3 to 10 must show and locks 1 and 2
    // must not.
    EXPECT_EQ(s.active(lock), n > 2) << lock;
  }
  s.object("levelButton7").getComponent<Button>()->onClick.invoke();
  EXPECT_EQ(s.script<levelSelection>().currentLevel(), "level7");
  EXPECT_TRUE(s.active("lockedButton"));
}

TEST(LevelSelectionTest, LoadLevelLoadsExactlyFiveSecondsLater) {
  Levels s(offroad::testing::withFill(AdFill::Ready));
  levelSelection& screen = s.openWith({{"lvl2", 1}});
  screen.LoadLevel();
  EXPECT_TRUE(s.active("loadingbaar"));
  // At 60 frames a second this is 299 frames, one short of 5 seconds. The two frames after it make
  // 301 and carry the load past its due time.
  s.f.frames(5 * 60 - 1);
  EXPECT_EQ(s.sceneName(), "levelSelection");
  s.f.frames(2);
  EXPECT_EQ(s.sceneName(), "level2");
  EXPECT_EQ(s.f.engine.ads().shownAds().size(), 1u) << "the interstitial asked for on the way";
}

TEST(LevelSelectionTest, BackKeyGoesToTheStoreAndDropsAPendingLoad) {
  Levels s;
  levelSelection& screen = s.openWith({});
  screen.LoadLevel();
  s.seconds(1);
  s.backKey();
  EXPECT_EQ(s.sceneName(), "store");
  // One second had passed before the back key, so this reaches 6 seconds after LoadLevel, beyond
  // the moment a surviving load would have fired.
  s.seconds(5);
  EXPECT_EQ(s.sceneName(), "store") << "the level load died with the screen";
  EXPECT_EQ(clicksOn(*s.object("soundStatus").getComponent<AudioSource>()), 0);
}

TEST(LevelSelectionTest, BackButtonClicksAndTheStoreButtonDoesNot) {
  for (const char* handler : {"backbtn", "loadStore"}) {
    Levels s;
    s.openWith({});
    AudioSource& player = s.clickPlayer();
    s.object(handler).getComponent<Button>()->onClick.invoke();
    // Counted before the next frame, because that frame replaces the scene that owns this player.
    EXPECT_EQ(clicksOn(player), std::string(handler) == "backbtn" ? 1 : 0) << handler;
    s.f.frames(1);
    EXPECT_EQ(s.sceneName(), "store") << handler;
  }
}

}  // namespace
