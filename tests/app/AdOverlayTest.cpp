/*
 * Checks what AdOverlay draws for banners and full-screen ads by reading the text of the GUI
 * commands recorded after a frame.
 */
#include "app/AdOverlay.h"

#include <gtest/gtest.h>

#include "ads/PlexadDemoScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/Gui.h"
#include "support/SceneFixture.h"

using namespace offroad;

namespace {

// Matches at the start of a command's text only, and by case, so "AD" does not match "Ad - closes
// in 3".
bool recorded(const Gui& gui, const std::string& prefix) {
  for (const GuiCommand& c : gui.commands())
    if (c.text.rfind(prefix, 0) == 0) return true;
  return false;
}

TEST(AdOverlay, ShowsBannersWhereTheyAreAndCurtainsFullScreenAdsUntilTheyClose) {
  EngineSettings s;
  s.ads.fill = AdFill::Ready;
  offroad::testing::SceneFixture f(s);
  f.engine.addModule(std::make_unique<AdOverlay>());
  f.load("s", [](Scene&) {});
  PlexadDemoScript ad;
  ad.ShowBanner();
  f.frames(2);
  EXPECT_TRUE(recorded(f.engine.gui(), "AD"));  // the banner's mark
  EXPECT_FALSE(recorded(f.engine.gui(), "Ad - closes in"));

  ad.ShowIntersitial();  // shows itself once loaded
  f.frames(2);
  EXPECT_TRUE(recorded(f.engine.gui(), "Ad - closes in"));
  // Outlasts the closing countdown.
  f.simulate(3);
  EXPECT_FALSE(recorded(f.engine.gui(), "Ad - closes in"));
}

}  // namespace
