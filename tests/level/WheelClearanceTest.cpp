// The in-play HUD with the on-screen steering wheel chosen and the main menu's banner at the top left: the
// minimap corner, pushed below the banner, stands right of the wheel's square where it would reach into it
// (16:9, 16:10), stays in its corner where the wheel is low enough (4:3), and goes back with the arrows.
#include "level/WheelClearance.h"

#include <gtest/gtest.h>

#include "level/UiController.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiElement.h"
#include "state/SharedRunValues.h"
#include "ads/AdTestSupport.h"
#include "support/GameScreens.h"

using namespace offroad;
using offroad::testing::GameScreens;
using offroad::testing::withFill;
using offroad::testing::SceneFixture;

namespace {

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(WheelClearance, TheMinimapUnderTheBannerStandsRightOfTheWheel) {
  struct Case {
    int width, height;
    // GUI pixels, hand-worked: the wheel's square is 30 px in with a side of width / 2.7; the banner
    // 50 / 360 of the height tall; the gap 12 reference pixels of min(h / 720, w / 1280).
    float cornerLeft, cornerTop;
  };
  const Case cases[] = {
      {1280, 720, 30 + 474.074f + 12, 100 + 12},         // the corner's foot (310) below the wheel's top (216)
      {1440, 900, 30 + 533.333f + 13.5f, 125 + 13.5f},  // foot 361.25, wheel's top 336.67
      {1024, 768, 16 * 0.8f, 106.667f + 9.6f},          // foot 274.7 above the wheel's top 358.7: it stays
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    GameScreens game(withFill(AdFill::Ready));
    SceneFixture& f = game.f;
    f.engine.screen().setSize(c.width, c.height);
    runValues().isSteering = true;
    runValues().isButtons = false;
    game.startLevel("level1");
    auto banner = f.engine.ads().createBanner("4861029375164820/1538406279", AdSize::Banner, AdPosition::TopLeft);
    banner->loadAd({});
    f.frames(2);
    ASSERT_TRUE(banner->isDisplayed());
    auto rect = [&](const char* name) { return game.rect(name); };
    const Rect wheel = WheelClearance::wheelSquare(f.engine.screen());
    EXPECT_NEAR(rect("minimapCorner").x, c.cornerLeft, 0.02f);
    EXPECT_NEAR(rect("minimapCorner").y, c.cornerTop, 0.02f);
    EXPECT_FALSE(overlap(rect("minimapCorner"), wheel));
    EXPECT_FALSE(overlap(rect("minimapCorner"), rect("timeBox")));
    f.frames(3);
    EXPECT_NEAR(rect("minimapCorner").x, c.cornerLeft, 0.02f) << "placed once, not pushed again every frame";

    // Back to the arrows (the settings screen's choice): the corner goes back under the banner.
    runValues().isSteering = false;
    runValues().isButtons = true;
    f.frames(1);
    EXPECT_NEAR(rect("minimapCorner").x, 16 * std::min(c.height / 720.f, c.width / 1280.f), 0.02f);
    EXPECT_NEAR(rect("minimapCorner").y, c.cornerTop, 0.02f);
  }
}

TEST(WheelClearance, TheRespawnOfferStandsRightOfTheWheel) {
  GameScreens game;
  game.f.engine.screen().setSize(1280, 720);
  runValues().isSteering = true;
  runValues().isButtons = false;
  game.open("level1");
  game.f.scene().find("watchVideoPanel", true)->setActive(true);
  game.f.frames(1);
  const Rect card = game.rect("watchVideoPanelCard");
  // Right of the square's right edge (30 + 474.07) by the 12 px gap, and still on the screen.
  EXPECT_NEAR(card.x, 516.074f, 0.02f);
  EXPECT_LE(card.x + card.width, 1280);
  runValues().isSteering = false;
  runValues().isButtons = true;
  game.f.frames(1);
  EXPECT_NEAR(game.rect("watchVideoPanelCard").x, (1280 - 540) / 2.f, 0.02f);
}

}  // namespace
