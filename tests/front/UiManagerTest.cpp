// The main menu as the game builds it: the saved switches at start, the click rule of every handler, the
// back key's table, the control choice, sharing and links, and Play's 6-second way to the store.
#include "front/UiManager.h"

#include <gtest/gtest.h>

#include "ads/AdIdentifiers.h"
#include "front/FrontTestSupport.h"
#include "front/ShareLinks.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Registry.h"
#include "platform/save/SaveRecord.h"

using namespace offroad;
using offroad::testing::clicksOn;
using offroad::testing::GameScreens;

namespace {

// Runs the main menu against chosen "Sound" and "Music" values and checks volumes, indicators,
// panels, ads, links and the way to the store. openMenu writes the record before the scene opens,
// because the saved switches are applied at start. Handlers are then called by name through the
// Registry, and clicks are counted on the soundStatus player. Tables of cases open a new MainMenu
// per row, so switches and panels start from the scene's own state; the control choice is held in
// UiManager's statics and outlives a scene change.
struct MainMenu : GameScreens {
  using GameScreens::GameScreens;
  /// `sound` / `music`: saved values, or nullptr to leave the key absent.
  UiManager& openMenu(const char* sound = nullptr, const char* music = nullptr) {
    if (sound) record().setString("Sound", sound);
    if (music) record().setString("Music", music);
    open("mainMenu");
    return script<UiManager>();
  }
  AudioSource& clickPlayer() { return *object("soundStatus").getComponent<AudioSource>(); }
  float volumeOf(const std::string& name) { return object(name).getComponent<AudioSource>()->volume; }
  void call(UiManager& m, const std::string& handler) {
    // A name the Registry does not know fails the test instead of passing silently. The ASSERT
    // returns from this helper only, so the calling test continues.
    ASSERT_TRUE(Registry::instance().call(m, handler)) << handler;
  }
};

TEST(UiManagerTest, StartAppliesTheSavedSwitchesOnlyForExactValues) {
  struct Case {
    const char* sound;
    const char* music;
    float soundVolume, musicVolume;
    bool soundOn, soundOff, musicOn, musicOff;
  };
  // The scene sets sound 1, music 0.6 and shows the "on" indicators; only "On" and "Off" change them.
  const Case cases[] = {
      {nullptr, nullptr, 1, 0.6f, true, false, true, false},  // first run: the scene's own state
      {"Off", "Off", 0, 0, false, true, false, true},        {"On", "On", 1, 1, true, false, true, false},
      {"off", "ON", 1, 0.6f, true, false, true, false},  // other letter case: neither
      {"Off", "", 0, 0.6f, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound ? c.sound : "(absent)") + " / " + (c.music ? c.music : "(absent)"));
    MainMenu s;
    s.openMenu(c.sound, c.music);
    EXPECT_FLOAT_EQ(s.volumeOf("soundStatus"), c.soundVolume);
    EXPECT_FLOAT_EQ(s.volumeOf("menumusic"), c.musicVolume);
    EXPECT_EQ(s.on("soundON"), c.soundOn);
    EXPECT_EQ(s.on("soundOFF"), c.soundOff);
    EXPECT_EQ(s.on("musicON"), c.musicOn);
    EXPECT_EQ(s.on("musicOFF"), c.musicOff);
  }
}

TEST(UiManagerTest, EveryHandlerFollowsTheClickRule) {
  // The four sound and music switch buttons are in neither list: they rewrite the setting this
  // rule depends on and have a test of their own.
  const char* clicking[] = {"playclick",  "settingclick", "crossSeting",           "NoToSeting",
                            "shareclick", "moreyclick",   "Clik_to_more_games",    "exit_more_games",
                            "exitclick",  "noclick",      "SelectControl_buttons", "SelectControl_Steering"};
  const char* silent[] = {"yesclick",   "promoLink1", "promoLink2", "promoLink3",
                          "promoLink4", "promoLink5", "promoLink6"};
  struct Case {
    const char* sound;
    bool clicks;
  };
  // Only the exact "Off" silences the handlers. An absent key, "off" and "OFF" all still click.
  const Case cases[] = {{nullptr, true}, {"On", true}, {"Off", false}, {"off", true}, {"OFF", true}};
  for (const Case& c : cases) {
    MainMenu s;
    UiManager& m = s.openMenu(c.sound);
    for (const char* handler : clicking) {
      // All handlers run on one screen with no frame between them, so earlier clicks are still
      // sounding and only the difference belongs to this handler. It also means that the load
      // started by playclick cannot replace the scene midway.
      const int before = clicksOn(s.clickPlayer());
      s.call(m, handler);
      EXPECT_EQ(clicksOn(s.clickPlayer()) - before, c.clicks ? 1 : 0)
          << handler << " with Sound " << (c.sound ? c.sound : "(absent)");
    }
    for (const char* handler : silent) {
      const int before = clicksOn(s.clickPlayer());
      s.call(m, handler);
      EXPECT_EQ(clicksOn(s.clickPlayer()), before) << handler;
    }
  }
}

TEST(UiManagerTest, SwitchButtonsWriteApplyAndNeverClick) {
  struct Case {
    const char* handler;
    const char* key;
    const char* value;
    const char* audio;
    float volume;
    const char* shown;
    const char* hidden;
  };
  const Case cases[] = {
      {"clickSoundOff", "Sound", "Off", "soundStatus", 0, "soundOFF", "soundON"},
      {"clickSoundOn", "Sound", "On", "soundStatus", 1, "soundON", "soundOFF"},
      {"clickmusicOff", "Music", "Off", "menumusic", 0, "musicOFF", "musicON"},
      {"clickmusicOn", "Music", "On", "menumusic", 1, "musicON", "musicOFF"},
  };
  for (const Case& c : cases) {
    MainMenu s;
    UiManager& m = s.openMenu();
    // Starts from a volume that is neither 0 nor 1. The scene's own sound volume is already 1, so
    // without this clickSoundOn would pass even if it set nothing.
    s.object(c.audio).getComponent<AudioSource>()->volume = 0.5f;
    s.call(m, c.handler);
    EXPECT_EQ(s.record().getString(c.key), c.value) << c.handler;
    EXPECT_FLOAT_EQ(s.volumeOf(c.audio), c.volume) << c.handler;
    EXPECT_TRUE(s.on(c.shown)) << c.handler;
    EXPECT_FALSE(s.on(c.hidden)) << c.handler;
    EXPECT_EQ(clicksOn(s.clickPlayer()), 0) << c.handler;
  }
}

TEST(UiManagerTest, BackKeyFollowsItsTable) {
  struct Case {
    const char* name;
    bool settings, quit, more;  // panels shown before the key
    bool emptySettingsField;
    bool settingsAfter, quitAfter, moreAfter, menuAfter;
  };
  // The menu panel ends up hidden in exactly the rows where the quit panel ends up open. In the
  // last row the empty settings field changes the outcome: the more-games panel is not closed and
  // the quit panel opens as well, whereas with the field set the same key closes more games.
  const Case cases[] = {
      {"nothing open: opens the quit panel", false, false, false, false, false, true, false, false},
      {"quit open: closes it", false, true, false, false, false, false, false, true},
      {"settings open: closes them", true, false, false, false, false, false, false, true},
      {"more games open: closes it", false, false, true, false, false, false, false, true},
      {"no settings panel, nothing open", false, false, false, true, false, true, false, false},
      {"no settings panel, quit open", false, true, false, true, false, false, false, true},
      {"no settings panel, more games open: opens quit", false, false, true, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainMenu s;
    UiManager& m = s.openMenu();
    // Panels are switched directly rather than through handlers, which would add clicks and break
    // the zero count at the end.
    s.object("settingpanel").setActive(c.settings);
    s.object("quitpanel").setActive(c.quit);
    s.object("moregamePanle").setActive(c.more);
    // Clears only the script's reference. The panel object stays in the scene, so its state can
    // still be looked up by name below.
    if (c.emptySettingsField) m.settingpanel = nullptr;
    s.backKey();
    EXPECT_EQ(s.active("settingpanel"), c.settingsAfter);
    EXPECT_EQ(s.active("quitpanel"), c.quitAfter);
    EXPECT_EQ(s.active("moregamePanle"), c.moreAfter);
    EXPECT_EQ(s.active("menupanel"), c.menuAfter);
    EXPECT_EQ(clicksOn(s.clickPlayer()), 0) << "the back key plays no click";
  }
}

TEST(UiManagerTest, PlayShowsLoadingAndOpensTheStoreSixSecondsLaterWithTheBackKeyIgnored) {
  MainMenu s(offroad::testing::withFill(AdFill::Ready));
  UiManager& m = s.openMenu();
  s.call(m, "playclick");
  EXPECT_TRUE(s.active("loadingpanel"));
  EXPECT_FALSE(s.active("menupanel"));
  s.seconds(2);
  s.backKey();
  EXPECT_FALSE(s.active("quitpanel")) << "the back key does nothing while loading";
  // With a 6-second delay this is (6 - 2) * 60 - 4 = 236 frames, which stops just short of the
  // load. The 4 frames that follow carry it over.
  s.f.frames(static_cast<int>((UiManager::kLoadDelaySeconds - 2) * 60) - 4);
  EXPECT_EQ(s.sceneName(), "mainMenu");
  s.f.frames(4);
  EXPECT_EQ(s.sceneName(), "store");
  // The banner asked for on Play stays on screen in the store.
  ASSERT_EQ(s.f.engine.ads().displayedBanners().size(), 1u);
  EXPECT_EQ(s.f.engine.ads().displayedBanners()[0]->position(), AdPosition::TopLeft);
}

TEST(UiManagerTest, ExitOpensTheQuitPanelOverTheMenuAndAsksForAnInterstitial) {
  MainMenu s(offroad::testing::withFill(AdFill::Ready));
  UiManager& m = s.openMenu();
  s.call(m, "exitclick");
  EXPECT_TRUE(s.active("quitpanel"));
  // Unlike the back key, which hides the menu when it opens the quit panel, exitclick leaves the
  // menu active.
  EXPECT_TRUE(s.active("menupanel"));
  // The interstitial is looked for after one more frame, not directly after the handler returns.
  s.f.frames(1);
  ASSERT_EQ(s.f.engine.ads().shownAds().size(), 1u);
  EXPECT_EQ(s.f.engine.ads().shownAds()[0].kind, AdKind::Interstitial);
  s.call(m, "yesclick");
  EXPECT_TRUE(s.f.engine.app().quitRequested());
}

TEST(UiManagerTest, ControlChoiceFallsBackToButtonsOnEveryMenuStart) {
  MainMenu s;
  UiManager& m = s.openMenu();
  EXPECT_TRUE(UiManager::isButtons);
  EXPECT_FALSE(UiManager::isSteering);
  // The images run opposite to what their names suggest: streeingimage is on while isButtons
  // holds, and btnimage while isSteering holds.
  EXPECT_TRUE(s.on("streeingimage"));
  EXPECT_FALSE(s.on("btnimage"));
  s.call(m, "SelectControl_Steering");
  EXPECT_TRUE(UiManager::isSteering);
  EXPECT_FALSE(UiManager::isButtons);
  EXPECT_TRUE(s.on("btnimage"));
  EXPECT_FALSE(s.on("streeingimage"));
  // Into a level and back: the choice lasts the run until the menu starts again, and is never saved.
  s.open("level1");
  EXPECT_TRUE(UiManager::isSteering);
  // Opening the menu again is what resets the choice; opening the level in between left it alone.
  s.openMenu();
  EXPECT_TRUE(UiManager::isButtons);
  EXPECT_FALSE(UiManager::isSteering);
  EXPECT_TRUE(s.on("streeingimage"));
  EXPECT_FALSE(s.on("btnimage"));
}

TEST(UiManagerTest, TheMenuRunsTimeAgainAfterALevelWasLeftPaused) {
  MainMenu s;
  s.open("level1");
  // Confirms the starting point: level1 opens with time stopped, so the 1 read afterwards must
  // come from the menu.
  EXPECT_EQ(s.f.engine.time().timeScale, 0);
  s.open("mainMenu");
  EXPECT_EQ(s.f.engine.time().timeScale, 1);
}

TEST(UiManagerTest, ShareHandsOverTitleLineFeedLinkAndLinksOpenTheirPages) {
  MainMenu s;
  UiManager& m = s.openMenu();
  s.call(m, "shareclick");
  ASSERT_EQ(s.f.engine.app().sharedTexts().size(), 1u);
  EXPECT_EQ(s.f.engine.app().sharedTexts()[0], "Offroad\nhttps://store.offroad-game.example/apps/offroad");
  s.call(m, "Clik_to_more_games");
  for (int n = 1; n <= 6; ++n) s.call(m, "promoLink" + std::to_string(n));
  const auto& urls = s.f.engine.app().openedUrls();
  // One more-games link and six promo links. The ASSERT also protects the indexing below, where
  // urls[0] is the more-games page and urls[n] belongs to promoLinks[n - 1].
  ASSERT_EQ(urls.size(), 7u);
  EXPECT_EQ(urls[0], shareLinks().moreGames);
  for (int n = 1; n <= 6; ++n)
    EXPECT_EQ(urls[static_cast<size_t>(n)], shareLinks().promoLinks[static_cast<size_t>(n - 1)]);
}

}  // namespace
