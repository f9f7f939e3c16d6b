// The in-play HUD under the banner the main menu left at the top left: the countdown stands right of it and
// the minimap corner below it, on a 16:9 and a 4:3 screen (where the banner is wider in reference pixels),
// and both go back once the banner is gone.
#include "ads/BannerClearance.h"

#include <gtest/gtest.h>

#include "level/UiController.h"
#include "settings/SettingsMenu.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiElement.h"
#include "ads/AdTestSupport.h"
#include "support/GameScreens.h"

using namespace offroad;
using offroad::testing::GameScreens;
using offroad::testing::withFill;
using offroad::testing::SceneFixture;

namespace {

TEST(BannerClearance, TheClockAndTheMinimapStandBesideTheBannerWhileItShows) {
  struct Case {
    int width, height;
    // Expected GUI rectangles' left and top edges in pixels, hand-worked from the layout: the banner is
    // 320 x 50 points of height / 360 pixels; the gap 12 reference pixels of min(h / 720, w / 1280).
    float clockLeft, cornerTop;
  };
  const Case cases[] = {
      {1280, 720, 640 + 12, 100 + 12},                  // banner 640 x 100, a reference pixel is 1 pixel
      {1024, 768, 682.667f + 9.6f, 106.667f + 9.6f},  // banner 682.7 x 106.7, a reference pixel 0.8 pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GameScreens game(withFill(AdFill::Ready));
    SceneFixture& f = game.f;
    f.engine.screen().setSize(c.width, c.height);
    game.startLevel("level1");
    auto rect = [&](const char* name) { return game.rect(name); };
    f.frames(1);
    const Rect clockAlone = rect("timeBox"), cornerAlone = rect("minimapCorner");
    EXPECT_FLOAT_EQ(cornerAlone.y, 12 * std::min(c.height / 720.f, c.width / 1280.f));

    auto banner = f.engine.ads().createBanner("4861029375164820/1538406279", AdSize::Banner, AdPosition::TopLeft);
    banner->loadAd({});
    f.frames(2);
    ASSERT_TRUE(banner->isDisplayed());
    EXPECT_NEAR(rect("timeBox").x, c.clockLeft, 0.01f);
    EXPECT_FLOAT_EQ(rect("timeBox").y, clockAlone.y) << "only sideways";
    EXPECT_NEAR(rect("minimapCorner").y, c.cornerTop, 0.01f);
    EXPECT_FLOAT_EQ(rect("minimapCorner").x, cornerAlone.x) << "only down";

    banner->destroy();
    f.frames(1);
    EXPECT_EQ(rect("timeBox"), clockAlone);
    EXPECT_EQ(rect("minimapCorner"), cornerAlone);
  }
}

// The main menu's, store's and level selection's top left stays clear of the banner on a 16:9 screen; on a
// 4:3 one the banner reaches lower and the titles and back buttons step below it.
TEST(BannerClearance, FrontEndBackButtonsAndTitlesStepBelowATallerBanner) {
  struct Case {
    const char* scene;
    const char* object;
    int width, height;
    float top;  // GUI pixels, hand-worked: reference top times min(h / 720, w / 1280), or under the banner
  };
  const Case cases[] = {
      {"store", "backbutton", 1280, 720, 116},
      {"store", "backbutton", 1024, 768, 106.667f + 9.6f},  // the banner is 50 / 360 of 768 pixels tall
      {"store", "storeTitle", 1024, 768, 106.667f + 9.6f},
      {"levelSelection", "levelSelectionTitle", 1280, 720, 112},
      {"levelSelection", "backbtn", 1024, 768, 106.667f + 9.6f},
      {"mainMenu", "titleBlock", 1280, 720, 104},  // back from the store, the banner still up
      {"mainMenu", "titleBlock", 1024, 768, 106.667f + 9.6f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.object + " " + std::to_string(c.width));
    EngineSettings settings;
    settings.ads.fill = AdFill::Ready;
    GameScreens game(settings);
    game.f.engine.screen().setSize(c.width, c.height);
    game.open(c.scene);
    auto banner = game.f.engine.ads().createBanner("4861029375164820/1538406279", AdSize::Banner,
                                                   AdPosition::TopLeft);
    banner->loadAd({});
    game.f.frames(2);
    ASSERT_TRUE(banner->isDisplayed());
    EXPECT_NEAR(game.rect(c.object).y, c.top, 0.01f);
  }
}

}  // namespace

// The settings screen opened from a level fills a 16:9 screen to the top: its title stands right of the
// banner instead of under it, and goes back to the middle once the banner is gone.
TEST(BannerClearance, TheSettingsTitleStandsRightOfTheBanner) {
  EngineSettings settings;
  settings.ads.fill = AdFill::Ready;
  GameScreens game(settings);
  game.f.engine.screen().setSize(1280, 720);
  game.open("level1");
  game.f.scene().findObjectOfType<SettingsMenu>(true)->openSettings();
  auto banner = game.f.engine.ads().createBanner("4861029375164820/1538406279", AdSize::Banner, AdPosition::TopLeft);
  banner->loadAd({});
  game.f.frames(2);
  ASSERT_TRUE(banner->isDisplayed());
  auto title = [&] { return game.rect("settingsTitle"); };
  EXPECT_NEAR(title().x, 640 + 12, 0.01f);  // the banner is 640 x 100 pixels
  banner->destroy();
  game.f.frames(1);
  EXPECT_NEAR(title().x, (1280 - 240) / 2.f, 0.01f);
}
