/*
 * Runs AdsManager in a fixture engine whose ad network fills loads in a chosen way, and judges it
 * by its log lines, the ads the network has shown and the shared instance handle. A manager joins
 * a scene and, in most tests, gets a frame to start, which is when it asks for its interstitial
 * and takes the shared rewarded video. The show operations then depend on whether those loads have
 * finished, so tests pick the fill or advance simulated time before calling them. Banners come up
 * when RequestBanner is called.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include "ads/AdIdentifiers.h"
#include "ads/PlexadDemoScript.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "ads/AdTestSupport.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;
using offroad::testing::shownOf;
using offroad::testing::withFill;

namespace {

// A scene with one ad manager on the object "AdsManager".
AdsManager& openWithManager(SceneFixture& f, const std::string& scene = "s") {
  f.load(scene, [](Scene& s) { s.createObject("AdsManager").addComponent<AdsManager>(); });
  // The frame lets the manager start, so callers receive one whose loads are already under way.
  // The result is dereferenced unchecked and belongs to the current scene, so it must not be used
  // after another load.
  f.frames(1);
  return *f.scene().findObjectOfType<AdsManager>();
}

TEST(AdsManagerTest, SecondManagerRemovesItselfWhileTheFirstOneExists) {
  SceneFixture f;
  AdsManager* first = nullptr;
  Handle<AdsManager> second;
  f.load("s", [&](Scene& s) {
    first = &s.createObject("first").addComponent<AdsManager>();
    // Held through a handle because this script is gone after the next frame; a plain pointer
    // could not be asked whether its target still exists.
    second = s.createObject("second").addComponent<AdsManager>();
  });
  f.frames(1);
  EXPECT_EQ(AdsManager::instance.get(), first);
  EXPECT_EQ(runValues().adsManagerInstance.get(), first) << "the same shared run value";
  EXPECT_FALSE(second) << "its script is removed";
  EXPECT_TRUE(f.scene().find("second")) << "its object stays";

  // Once the registered manager's object is gone, the next one takes over.
  f.scene().removeObject(first->gameObject());
  // After this frame the shared handle reads empty, which is the condition a later manager needs
  // to register.
  f.frames(1);
  EXPECT_FALSE(AdsManager::instance);
  AdsManager& third = f.scene().createObject("third").addComponent<AdsManager>();
  // No frame runs between creation and this check, so registering happens inside addComponent,
  // before start.
  EXPECT_EQ(AdsManager::instance.get(), &third);
}

TEST(AdsManagerTest, ManagerOfTheNextSceneTakesOverAndALateOneNeverStarts) {
  SceneFixture f(withFill(AdFill::Ready));
  openWithManager(f, "a");
  // Loading "b" replaces scene "a" and its manager with it, so the new one finds the place free
  // instead of removing itself.
  AdsManager& b = openWithManager(f, "b");
  EXPECT_EQ(AdsManager::instance.get(), &b);
  EXPECT_TRUE(b.interstialview && b.rewardedAD) << "started: asked for its interstitial, took the shared video";

  AdsManager& late = f.scene().createObject("late").addComponent<AdsManager>();
  // Taken before the frame because the reference is no longer usable once the script is removed,
  // while the handle then reads empty.
  const Handle<AdsManager> lateHandle(late);
  EXPECT_FALSE(late.enabled()) << "switched off at once, so it never starts";
  f.frames(1);
  EXPECT_FALSE(lateHandle);
  EXPECT_EQ(AdsManager::instance.get(), &b);
}

TEST(AdsManagerTest, ShowOperationsReportWhetherTheirAdHadLoaded) {
  struct Case {
    const char* name;
    void (AdsManager::*show)();
    AdKind kind;
    const char* notLoaded;
    const char* showing;
  };
  const Case cases[] = {
      {"rewarded", &AdsManager::showRewarededAD, AdKind::RewardedVideo, "REWARDED AD IS NOT LOADED",
       "REWARDED AD IS SHOWING"},
      {"interstitial", &AdsManager::showInterstialAD, AdKind::Interstitial, "INTERSTIAL AD IS NOT LOADED",
       "INTERSTIAL AD IS SHOWING"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A delayed load takes one second, so the first show call below comes while nothing is in hand
    // yet.
    SceneFixture f(withFill(AdFill::Delayed));
    AdsManager& m = openWithManager(f);
    const AdNetwork& net = f.engine.ads();

    (m.*c.show)();
    EXPECT_EQ(f.log().count(c.notLoaded), 1);
    EXPECT_EQ(f.log().count(c.showing), 0);
    EXPECT_EQ(shownOf(net, c.kind), 0);

    // Another 1.1 seconds exceeds the one-second load, so the same call now finds its ad.
    f.simulate(1.1f);
    (m.*c.show)();
    EXPECT_EQ(f.log().count(c.showing), 1);
    EXPECT_EQ(shownOf(net, c.kind), 1);
    EXPECT_EQ(net.shownAds().back().unitId, c.kind == AdKind::Interstitial ? m.IntresitialID : m.RewarededADID);

    // Nothing loads a replacement: a second show finds nothing.
    f.simulate(3);
    (m.*c.show)();
    // Two in total: the call before the load finished and this one after the ad was used up. The
    // three simulated seconds would have covered a reload.
    EXPECT_EQ(f.log().count(c.notLoaded), 2);
    EXPECT_EQ(shownOf(net, c.kind), 1);
  }
}

TEST(AdsManagerTest, BannerAtTheTopHidesAndShowsAgain) {
  SceneFixture f(withFill(AdFill::Ready));
  AdsManager& m = openWithManager(f);
  AdNetwork& net = f.engine.ads();

  // No banner yet: nothing happens, not even the line.
  m.HideBanner();
  m.ShowBanner();
  EXPECT_FALSE(f.log().contains("BANNER HAS BEEN HIDEN"));
  EXPECT_FALSE(f.log().contains("BANNER HAS BEEN Shown"));

  m.RequestBanner();
  // The banner is up straight from the request, with no ShowBanner call and no frame in between.
  ASSERT_EQ(net.displayedBanners().size(), 1u);
  EXPECT_EQ(net.displayedBanners()[0]->position(), AdPosition::Top);
  EXPECT_EQ(net.displayedBanners()[0]->unitId(), m.bannerID);
  m.HideBanner();
  EXPECT_TRUE(net.displayedBanners().empty());
  EXPECT_TRUE(f.log().contains("BANNER HAS BEEN HIDEN"));
  // Brings a banner back without a new request, so hiding must keep it rather than destroy it.
  m.ShowBanner();
  EXPECT_EQ(net.displayedBanners().size(), 1u);
  EXPECT_TRUE(f.log().contains("BANNER HAS BEEN Shown"));
}

TEST(AdsManagerTest, ReachableByNameThroughTheRegistry) {
  SceneFixture f(withFill(AdFill::Ready));
  AdsManager& m = openWithManager(f);
  // With ready fill the video is already loaded, so the log line proves that the named call really
  // reached the method.
  EXPECT_TRUE(Registry::instance().call(m, "showRewarededAD"));
  EXPECT_TRUE(f.log().contains("REWARDED AD IS SHOWING"));
  // These methods are only looked up by name, not run.
  const ClassInfo* info = Registry::instance().find("AdsManager");
  ASSERT_TRUE(info);
  for (const char* method : {"RequestBanner", "HideBanner", "ShowBanner", "RequestInterstialAD", "showInterstialAD",
                             "RequestRewardedAD"})
    EXPECT_TRUE(info->hasMethod(method)) << method;
}

TEST(AdIdentifiersTest, OneSourceInTheNetworksFormat) {
  const AdIdentifiers& ids = adIdentifiers();
  EXPECT_TRUE(AdNetwork::isApplicationId(ids.appId)) << ids.appId;
  for (const std::string* unit : {&ids.bannerId, &ids.interstitialId, &ids.rewardedVideoId})
    EXPECT_TRUE(AdNetwork::isUnitId(*unit)) << *unit;
  // Neither object is placed in a scene, so their identifiers must come from construction alone.
  SceneFixture f;
  AdsManager m;
  PlexadDemoScript ad;
  EXPECT_EQ(m.appID, ad.appId);
  EXPECT_EQ(m.bannerID, ids.bannerId);
  EXPECT_EQ(m.IntresitialID, ids.interstitialId);
  EXPECT_EQ(m.RewarededADID, ids.rewardedVideoId);
}

}  // namespace
