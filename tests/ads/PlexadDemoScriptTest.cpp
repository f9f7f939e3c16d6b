/*
 * Exercises PlexadDemoScript in its two forms: a plain object owned by a screen controller, for
 * which construction is all that runs, and a scene component, which also wakes and starts,
 * bringing up the network and the rewarded video. Interstitials and banners appear from their load
 * results, not within the call that asks, so tests ask, advance frames or simulated time, and then
 * count what was shown. The fill chosen for the engine decides whether a load succeeds at once,
 * after a second or not at all. Several tests destroy the script midway to pin what outlives it.
 */
#include "ads/PlexadDemoScript.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/AdIdentifiers.h"
#include "ads/AdsManager.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Scene.h"
#include "ads/AdTestSupport.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;
using offroad::testing::shownOf;
using offroad::testing::withFill;

namespace {

// A screen controller's own ad script: a plain object beside an empty running scene.
struct PlainScript {
  explicit PlainScript(AdFill fill) : f(withFill(fill)) {
    f.load("s", [](Scene&) {});
    f.frames(1);
  }
  AdNetwork& net() { return f.engine.ads(); }
  // Declared before the script: members are built in order and destroyed in reverse, so the engine
  // exists for the script's whole life.
  SceneFixture f;
  PlexadDemoScript ad;
};

TEST(PlexadDemoScriptTest, PlainObjectHasOnlyItsConstruction) {
  PlainScript p(AdFill::Ready);
  EXPECT_TRUE(p.ad.isDetached());
  EXPECT_EQ(p.ad.appId, adIdentifiers().appId);
  EXPECT_FALSE(p.ad.rewardBasedVideo);
  EXPECT_FALSE(p.f.log().contains("AWAKE"));
  // Starting the network belongs to the scene-placed form, so constructing the script leaves it
  // untouched.
  EXPECT_FALSE(p.net().isInitialized());
  // Without the rewarded video, its rewarded operations do nothing, even with the shared one loaded.
  p.net().rewardedVideo()->loadAd(AdRequest{}, adIdentifiers().rewardedVideoId);
  p.ad.RequestRewarded();
  p.ad.ShowRewarded();
  EXPECT_EQ(shownOf(p.net(), AdKind::RewardedVideo), 0);
}

TEST(PlexadDemoScriptTest, SecondQuickInterstitialRequestDestroysTheFirstAndOnlyTheSecondShows) {
  struct Case {
    const char* name;
    AdFill fill;
  };
  // Ready: both are in hand at once, yet the first never shows; delayed: the first never finishes loading.
  const Case cases[] = {{"ready", AdFill::Ready}, {"delayed", AdFill::Delayed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlainScript p(c.fill);
    p.ad.ShowIntersitial();
    // This copy keeps the first ad alive after the script moves on to another, so its destroyed
    // state can be read and its address cannot be reused by the second.
    const std::shared_ptr<InterstitialAd> first = p.ad.intersitial;
    p.ad.ShowIntersitial();
    ASSERT_NE(p.ad.intersitial, first);
    EXPECT_TRUE(first->isDestroyed());
    EXPECT_EQ(shownOf(p.net(), AdKind::Interstitial), 0) << "shown only once loaded, by the loaded event";

    // Long enough for the one-second delayed load; with ready fill the loaded event arrives in the
    // same stretch.
    p.f.simulate(1.1f);
    EXPECT_EQ(shownOf(p.net(), AdKind::Interstitial), 1);
    EXPECT_EQ(p.net().shownAds().back().unitId, adIdentifiers().interstitialId);
    // Showing an interstitial uses up its load, so an unloaded but undestroyed second ad is the
    // one that was shown.
    EXPECT_FALSE(p.ad.intersitial->isLoaded()) << "the second one was the one used up";
    EXPECT_FALSE(p.ad.intersitial->isDestroyed());
  }
}

TEST(PlexadDemoScriptTest, EveryShowBannerMakesANewTopLeftBannerAndKeepsTheEarlierOnes) {
  PlainScript p(AdFill::Delayed);
  p.ad.ShowBanner();
  // The script's pointer moves to the newest banner, so the first is kept here to recognise it
  // later.
  const std::shared_ptr<BannerView> first = p.ad.bannerView;
  // Finishes the first banner's load before the second is asked for, so the two do not overlap
  // while loading.
  p.f.simulate(1.1f);
  p.ad.ShowBanner();
  p.f.simulate(1.1f);
  ASSERT_NE(p.ad.bannerView, first);
  const auto shown = p.net().displayedBanners();
  ASSERT_EQ(shown.size(), 2u) << "displayed once loaded, with no show call";
  for (const auto& b : shown) {
    EXPECT_EQ(b->position(), AdPosition::TopLeft);
    EXPECT_EQ(b->unitId(), adIdentifiers().bannerId);
  }
  // The list runs from the earlier banner to the later one.
  EXPECT_EQ(shown[0], first);

  // HideBanner destroys only the latest; the first one stays on screen.
  p.ad.HideBanner();
  p.f.frames(1);
  ASSERT_EQ(p.net().displayedBanners().size(), 1u);
  EXPECT_EQ(p.net().displayedBanners()[0], first);
}

TEST(PlexadDemoScriptTest, BannerEventsWriteTheirLines) {
  PlainScript p(AdFill::None);
  p.ad.ShowBanner();
  // A failed load is reported when a frame runs, not inside ShowBanner, so the line is still
  // absent here.
  EXPECT_FALSE(p.f.log().contains("HandleFailedToReceiveAd event received with message: No fill"));
  p.f.frames(1);
  EXPECT_EQ(p.f.log().count("HandleFailedToReceiveAd event received with message: No fill"), 1);

  PlainScript q(AdFill::Ready);
  q.ad.ShowBanner();
  q.f.frames(1);
  // Counted after the load's own frame so that only the tap's lines follow. If 4 lines exist now,
  // the tap's three land at indexes 4, 5 and 6 and the size becomes 7.
  const size_t from = q.f.log().lines().size();
  q.ad.bannerView->tap();
  q.f.frames(1);
  const auto& lines = q.f.log().lines();
  ASSERT_EQ(lines.size(), from + 3);
  EXPECT_EQ(lines[from].text, "HandleAdOpened event received");
  EXPECT_EQ(lines[from + 1].text, "HandleAdLeavingApplication event received");
  EXPECT_EQ(lines[from + 2].text, "HandleAdClosed event received");
}

TEST(PlexadDemoScriptTest, HandlersOfAGoneScriptAreNeverCalled) {
  SceneFixture f(withFill(AdFill::None));
  f.load("s", [](Scene&) {});
  auto ad = std::make_unique<PlexadDemoScript>();
  ad->ShowBanner();
  // Keeps the banner alive past its script, so the silence checked below is not merely due to the
  // banner having gone too.
  const std::shared_ptr<BannerView> banner = ad->bannerView;
  ad.reset();  // its screen controller went away before the answer came
  f.frames(2);
  EXPECT_FALSE(f.log().contains("HandleFailedToReceiveAd event received with message: No fill"));
}

TEST(PlexadDemoScriptTest, AnInterstitialAskedForAsItsScreenGoesShowsOnceLoaded) {
  // A screen asks for an interstitial and is left at once (restart, next, home, the store's go-on button):
  // the ad still shows when it has loaded, over whatever screen runs then.
  struct Case {
    const char* name;
    AdFill fill;
    // When true, a frame runs before the script is destroyed, so the loaded event shows the ad
    // while its script still exists.
    bool shownBeforeLeaving;
    int shown;
  };
  const Case cases[] = {
      {"loads a second later", AdFill::Delayed, false, 1},
      {"never loads", AdFill::None, false, 0},
      {"already shown before the screen went", AdFill::Ready, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFixture f(withFill(c.fill));
    f.load("s", [](Scene&) {});
    auto ad = std::make_unique<PlexadDemoScript>();
    ad->ShowIntersitial();
    if (c.shownBeforeLeaving) f.frames(1);
    ad.reset();
    f.simulate(1.1f);
    EXPECT_EQ(shownOf(f.engine.ads(), AdKind::Interstitial), c.shown);
    // Time for a second showing to turn up if the pending ad were handled twice; the total must
    // stay as it was.
    f.simulate(3);
    EXPECT_EQ(shownOf(f.engine.ads(), AdKind::Interstitial), c.shown) << "shown once at most";
  }
}

TEST(PlexadDemoScriptTest, ScenePlacedScriptStartsTheNetworkAndRequestsTheRewardedVideo) {
  SceneFixture f(withFill(AdFill::Delayed));
  PlexadDemoScript* ad = nullptr;
  f.load("s", [&](Scene& s) {
    s.createObject("AdsManager").addComponent<AdsManager>();
    ad = &s.createObject("Ads").addComponent<PlexadDemoScript>();
  });
  // Waking happens during the scene load, while starting waits for the first frame.
  EXPECT_TRUE(f.log().contains("AWAKE"));
  EXPECT_FALSE(f.log().contains("START"));
  f.frames(1);
  AdNetwork& net = f.engine.ads();
  EXPECT_TRUE(f.log().contains("START"));
  EXPECT_TRUE(net.isInitialized());
  EXPECT_EQ(net.applicationId(), ad->appId);
  EXPECT_EQ(ad->rewardBasedVideo, net.rewardedVideo()) << "the shared object, also the manager's";
  EXPECT_EQ(ad->rewardBasedVideo, AdsManager::instance->rewardedAD);
  // The delayed load is still running at this point, so the request made on starting had no video
  // to show.
  EXPECT_EQ(shownOf(net, AdKind::RewardedVideo), 0) << "nothing in hand when it started";

  // The shared video finished loading for the manager; a request now shows it within the call.
  f.simulate(1.1f);
  ad->RequestRewarded();
  EXPECT_EQ(shownOf(net, AdKind::RewardedVideo), 1);
  EXPECT_TRUE(f.log().contains(PlexadDemoScript::kShowingRewardedLine));
  EXPECT_FALSE(ad->rewardBasedVideo->isLoaded());
  // Used up: ShowRewarded finds nothing to show.
  ad->ShowRewarded();
  EXPECT_EQ(shownOf(net, AdKind::RewardedVideo), 1);
}

TEST(PlexadDemoScriptTest, ScenePlacedScriptWithAdsReadyShowsTheVideoAsItStarts) {
  SceneFixture f(withFill(AdFill::Ready));
  // There is no manager in this scene, so the script gets its video without one.
  f.load("s", [](Scene& s) { s.createObject("Ads").addComponent<PlexadDemoScript>(); });
  f.frames(1);
  EXPECT_EQ(shownOf(f.engine.ads(), AdKind::RewardedVideo), 1);
  const auto& lines = f.log().lines();
  // Gives the index of the first line equal to the whole text, or -1 when there is none, so
  // comparing two results compares the order in which the lines were written.
  auto at = [&](const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i].text == text) return static_cast<int>(i);
    return -1;
  };
  EXPECT_LT(at("AWAKE"), at("START"));
  EXPECT_LT(at("START"), at(PlexadDemoScript::kShowingRewardedLine));
}

}  // namespace
