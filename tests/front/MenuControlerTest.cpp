// The alternate main menu: its own "SoundStatus" / "MusicStatus" switches, picture buttons, its click rule,
// the back key's table and Play's way to "Store".
#include "front/MenuControler.h"

#include <gtest/gtest.h>

#include "content/MenuArt.h"
#include "front/FrontTestSupport.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Image.h"

using namespace offroad;
using offroad::testing::clicksOn;
using offroad::testing::GameScreens;

namespace {

// Opens the alternate menu with chosen "SoundStatus" and "MusicStatus" values and follows what its
// script does to the record, the two audio sources, the button pictures and the panels. openMenu
// writes the values before the scene opens, since the script reads them at start, and returns the
// script so tests can call its handlers directly. Clicks are counted on SoundSource, while
// MusicSource carries the music volume and mute.
struct AltMenu : GameScreens {
  MenuControler& openMenu(const char* sound = nullptr, const char* music = nullptr) {
    if (sound) record().setString("SoundStatus", sound);
    if (music) record().setString("MusicStatus", music);
    open("menuAlt");
    return script<MenuControler>();
  }
  std::string picture(const std::string& button) { return object(button).getComponent<Image>()->picture; }
  AudioSource& source(const std::string& name) { return *object(name).getComponent<AudioSource>(); }
};

TEST(MenuControlerTest, FirstRunWritesOnAndPlaysUnmuted) {
  AltMenu s;
  s.openMenu();
  EXPECT_EQ(s.record().getString("SoundStatus"), "ON");
  EXPECT_EQ(s.record().getString("MusicStatus"), "ON");
  EXPECT_FALSE(s.record().hasKey("Sound")) << "the main menu's switches are not touched";
  EXPECT_FLOAT_EQ(s.source("MusicSource").volume, 1);
  EXPECT_FALSE(s.source("MusicSource").mute);
  EXPECT_EQ(s.picture("SoundBtn"), menu_art::kSpeaker);
  EXPECT_EQ(s.picture("MusicBtn"), menu_art::kMusic);
  EXPECT_TRUE(s.active("MainMenu"));
  EXPECT_FALSE(s.active("QuitPanel"));
  EXPECT_FALSE(s.active("SettingsPanel"));
}

TEST(MenuControlerTest, SwitchesToggleOnlyFromOnOrOff) {
  struct Case {
    const char* saved;
    const char* after;
    bool muted;
    bool clicks;
  };
  // Only "ON" and "OFF" in capitals are switched. "Off" and "on" match neither, so SoundChange
  // leaves them in the record, the source stays unmuted and the next handler still clicks.
  const Case cases[] = {{"ON", "OFF", true, false},
                        {"OFF", "ON", false, true},
                        {"Off", "Off", false, true},
                        {"on", "on", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    AltMenu s;
    MenuControler& m = s.openMenu(c.saved);
    m.SoundChange();
    EXPECT_EQ(s.record().getString("SoundStatus"), c.after);
    EXPECT_EQ(s.source("SoundSource").mute, c.muted);
    // Zero here means that the count after Settings comes from Settings alone.
    EXPECT_EQ(clicksOn(s.source("SoundSource")), 0) << "the switch plays no click";
    m.Settings();
    EXPECT_EQ(clicksOn(s.source("SoundSource")), c.clicks ? 1 : 0);
  }
  AltMenu s;
  MenuControler& m = s.openMenu(nullptr, "ON");
  m.MusicChange();
  EXPECT_EQ(s.picture("MusicBtn"), menu_art::kMusicOff);
  // Switching the music off sets the volume to 0 as well as the mute flag, and both are checked.
  EXPECT_FLOAT_EQ(s.source("MusicSource").volume, 0);
  EXPECT_TRUE(s.source("MusicSource").mute);
}

TEST(MenuControlerTest, TheMainMenusSoundSwitchDoesNotSilenceIt) {
  AltMenu s;
  s.record().setString("Sound", "Off");
  MenuControler& m = s.openMenu();
  m.ShareMethod();
  m.MoreMethod();
  // No frame runs between the two calls, so both clicks are still sounding and can be counted
  // together.
  EXPECT_EQ(clicksOn(s.source("SoundSource")), 2);
}

TEST(MenuControlerTest, BackKeyFollowsItsTable) {
  AltMenu s;
  MenuControler& m = s.openMenu();
  // With nothing open the key swaps the main panel for the quit panel and sets isQuit; the next
  // press swaps them back.
  s.backKey();
  EXPECT_TRUE(s.active("QuitPanel"));
  EXPECT_FALSE(s.active("MainMenu"));
  EXPECT_TRUE(m.isQuit);
  s.backKey();
  EXPECT_FALSE(s.active("QuitPanel"));
  EXPECT_TRUE(s.active("MainMenu"));
  m.Settings();
  s.seconds(0.2f);  // its click has played out
  ASSERT_EQ(clicksOn(s.source("SoundSource")), 0);
  s.backKey();
  EXPECT_FALSE(s.active("SettingsPanel"));
  EXPECT_FALSE(m.isSettings);
  EXPECT_EQ(clicksOn(s.source("SoundSource")), 1) << "closing the settings clicks";
  // Sets the flags directly to reach the one combination in which the key must change nothing.
  m.isQuit = m.isSettings = true;
  s.backKey();
  EXPECT_TRUE(m.isQuit && m.isSettings) << "both set: nothing";
}

TEST(MenuControlerTest, PlayLoadsStoreSixSecondsLaterEvenWithTheQuitPanelOpened) {
  AltMenu s;
  MenuControler& m = s.openMenu();
  m.Play();
  EXPECT_TRUE(s.active("loadingpanel"));
  s.seconds(1);
  s.backKey();
  EXPECT_TRUE(s.active("QuitPanel"));
  // One second before the back key and five after it make the full 6 seconds, so opening the quit
  // panel neither cancels nor restarts the load. The scene name is compared exactly, with a
  // capital S.
  s.seconds(5);
  EXPECT_EQ(s.sceneName(), "Store");
  EXPECT_EQ(s.f.engine.time().timeScale, 1);
}

}  // namespace
