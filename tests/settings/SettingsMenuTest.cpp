// The settings screen as the main menu hosts it: the showing page's tab is lit, the graphics page's quality
// row picks the renderer's presets and says "Custom" once a setting is the player's own, a binding row says
// it waits for a key, and a conflict turns the hint red.
#include "settings/SettingsMenu.h"

#include <gtest/gtest.h>

#include "front/FrontTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/settings/GraphicsQuality.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace offroad;
using offroad::testing::GameScreens;

namespace {

struct SettingsScreen : GameScreens {
  SettingsMenu& openSettings() {
    open("mainMenu");
    click("settingclick");
    click("openSettings");
    return script<SettingsMenu>();
  }
  /// Presses and releases a showing button, as a finger does.
  void click(const std::string& name) {
    GameObject* o = f.scene().find(name, false);
    ASSERT_NE(o, nullptr) << name << " is not showing";
    Button* b = o->getComponent<Button>();
    ASSERT_NE(b, nullptr) << name;
    b->pointerDown();
    b->pointerUp(true);
    f.frames(1);
  }
  Color face(const std::string& name) { return object(name).getComponent<Image>()->color; }
  const UserSettings& settings() { return f.engine.userSettings().values(); }
};

bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(SettingsMenuTest, TheShowingPagesTabIsLit) {
  SettingsScreen s;
  SettingsMenu& menu = s.openSettings();
  const char* tabs[] = {"showSoundPage", "showControlsPage", "showGraphicsPage"};
  const char* pages[] = {"soundPage", "controlsPage", "graphicsPage"};
  for (int shown : {0, 2, 1, 0}) {
    SCOPED_TRACE(pages[shown]);
    s.click(tabs[shown]);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(s.active(pages[i]), i == shown);
      EXPECT_TRUE(sameColor(s.face(tabs[i]), i == shown ? menu.selectedTabColor : menu.tabColor));
    }
  }
  EXPECT_FALSE(sameColor(menu.selectedTabColor, menu.tabColor));
}

TEST(SettingsMenuTest, TheQualityRowPicksPresetsAndOwnChoicesAreCustom) {
  SettingsScreen s;
  s.openSettings();
  s.click("showGraphicsPage");
  EXPECT_EQ(s.text("qualityValue"), "Medium");
  s.click("qualityUp");
  EXPECT_EQ(s.text("qualityValue"), "High");
  EXPECT_EQ(s.text("shadowResolutionValue"), "2048 px");
  EXPECT_EQ(s.settings().graphics, GraphicsQuality::withPreset(GraphicsSettings{}, RenderQuality::Preset::High));
  s.click("qualityUp");  // round to the first
  EXPECT_EQ(s.text("qualityValue"), "Low");
  EXPECT_EQ(s.text("shadowResolutionValue"), "Off");
  s.click("cloudsUp");
  EXPECT_EQ(s.text("cloudsValue"), "On");
  EXPECT_EQ(s.text("qualityValue"), "Custom");
  s.click("qualityDown");  // from the player's own: Medium either way
  EXPECT_EQ(s.text("qualityValue"), "Medium");

  // The steps keep to their grid and their range; a value from the file steps to its neighbour.
  s.click("resolutionScaleUp");
  EXPECT_EQ(s.text("resolutionScaleValue"), "100 %");
  s.click("resolutionScaleDown");
  EXPECT_EQ(s.text("resolutionScaleValue"), "95 %");
  s.f.engine.userSettings().edit().graphics.targetFrameRate = 50;
  s.click("targetFrameRateUp");
  EXPECT_EQ(s.settings().graphics.targetFrameRate, 60);
  s.click("resetPage");
  EXPECT_EQ(s.settings().graphics, GraphicsSettings{});
  EXPECT_EQ(s.text("qualityValue"), "Medium");
}

TEST(SettingsMenuTest, ABindingRowWaitsForItsKeyAndAConflictIsShownInRed) {
  SettingsScreen s;
  SettingsMenu& menu = s.openSettings();
  s.click("showControlsPage");
  Text& hint = *s.object("controlsHint").getComponent<Text>();
  EXPECT_TRUE(sameColor(hint.color, menu.hintColor));
  s.click("throttleKey");
  EXPECT_EQ(s.text("throttleKeys"), "press a key...");
  EXPECT_EQ(s.text("brakeKeys"), "Down, S");
  // The place of D on the keyboard: already steering right.
  s.f.engine.input().physicalKeyDown(keys::D);
  s.f.frames(1);
  EXPECT_EQ(s.text("throttleKeys"), "D");
  EXPECT_EQ(hint.text.rfind("Conflict: ", 0), 0u) << hint.text;
  EXPECT_TRUE(sameColor(hint.color, menu.conflictColor));
  s.click("handBrakePad");
  EXPECT_EQ(s.text("handBrakePads"), "press a control...");
}

}  // namespace
