/*
 * Drives an ad network through loads, shows, taps and closings on a clock the tests own, so
 * waiting costs no real time. A typical test builds a network with a chosen fill, creates ads from
 * it, subscribes handlers and then calls the ads. Whether an ad is loaded or on screen can be read
 * right after a call, but events reach handlers only during the network's update, so time has to
 * move on before a handler's effect is checked. The record of shown ads keeps those that have left
 * the screen, so its counts are totals for one network.
 */
#include "platform/ads/AdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

using namespace offroad;

namespace {

constexpr const char* kUnit = "1234/5678901234";

// One network on its own, advanced by hand in frames of 1/60 s.
class AdNetworkTest : public ::testing::Test {
 protected:
  // Replaces an earlier network but leaves now alone, so in a table of cases the next network
  // starts at the time the last one reached.
  void make(AdFill fill, float loadSeconds = 1) {
    AdSettings s;
    s.fill = fill;
    s.loadSeconds = loadSeconds;
    net = std::make_unique<AdNetwork>(log, s);
  }
  void advance(double seconds) {
    const double end = now + seconds;
    // The 1e-9 absorbs rounding in the summed frames: 0.05 s is three frames and must not become
    // four because the sum fell a hair short. A span that is no whole number of frames runs on to
    // the end of its last frame.
    while (now + 1e-9 < end) {
      now += 1.0 / 60;
      net->update(now);
    }
  }
  void nextUpdate() { advance(1.0 / 60); }
  int shownOf(AdKind kind) const {
    int n = 0;
    for (const ShownAd& a : net->shownAds()) n += a.kind == kind;
    return n;
  }

  // Declared before net, so it is destroyed after the network that was given it.
  Log log;
  std::unique_ptr<AdNetwork> net;
  double now = 0;
  Object owner;  // stands in for a subscribing script
};

TEST_F(AdNetworkTest, BannerLoadsAsTheFillSays) {
  struct Case {
    const char* name;
    AdFill fill;
    // State and event are checked apart: a ready banner is on screen as soon as loadAd() returns,
    // one update before its handler hears of it.
    bool displayedRightAfterLoad;
    double waitSeconds;        // wall time waited after the load
    bool loadedBeforeTheWait;  // loaded event seen one update after the load
    int loadedEvents;          // after the wait
    std::vector<std::string> failures;
  };
  const Case cases[] = {
      // In hand within the call; the event still waits for the network's update.
      {"ready", AdFill::Ready, true, 0.1, true, 1, {}},
      // Nothing until a second of wall time has gone by.
      {"delayed", AdFill::Delayed, false, 1.0, false, 1, {}},
      {"none", AdFill::None, false, 5.0, false, 0, {"No fill"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh network for each row keeps the shown-ad count at the end of the loop to this row's
    // banner.
    make(c.fill);
    auto banner = net->createBanner(kUnit, AdSize::Banner, AdPosition::TopLeft);
    int loaded = 0;
    std::vector<std::string> failures;
    banner->onAdLoaded.subscribe(owner.lifetimeToken(), [&](AdObject&, const AdEventArgs&) { ++loaded; });
    banner->onAdFailedToLoad.subscribe(owner.lifetimeToken(),
                                       [&](AdObject&, const AdFailedToLoadArgs& a) { failures.push_back(a.message); });
    banner->loadAd(AdRequest{});
    EXPECT_EQ(banner->isDisplayed(), c.displayedRightAfterLoad);
    EXPECT_EQ(loaded, 0) << "events never arrive inside the call that caused them";
    nextUpdate();
    EXPECT_EQ(loaded > 0, c.loadedBeforeTheWait);
    // This comes on top of the one frame above, so the delayed row has waited 1 s plus 1/60 s,
    // just past its load time.
    advance(c.waitSeconds);
    EXPECT_EQ(loaded, c.loadedEvents);
    EXPECT_EQ(failures, c.failures);
    EXPECT_EQ(banner->isDisplayed(), c.loadedEvents > 0);
    EXPECT_EQ(shownOf(AdKind::Banner), c.loadedEvents);
  }
}

TEST_F(AdNetworkTest, DelayedLoadCompletesAtItsTimeNotBefore) {
  make(AdFill::Delayed, 0.5f);
  auto ad = net->createInterstitial(kUnit);
  ad->loadAd(AdRequest{});
  // 0.45 s is 27 frames; the three frames of the later 0.05 s make 30, which is the 0.5 s load
  // time.
  advance(0.45);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_TRUE(ad->isLoading());
  advance(0.05);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdNetworkTest, HandlerOfADestroyedOwnerIsNeverCalled) {
  make(AdFill::Ready);
  auto ad = net->createInterstitial(kUnit);
  int kept = 0, dropped = 0;
  {
    // The owner dies at the end of this block, before the load, while the ad still holds the
    // subscription. The second handler, whose owner lives on, proves that the event really was
    // delivered.
    Object gone;
    ad->onAdLoaded.subscribe(gone.lifetimeToken(), [&](AdObject&, const AdEventArgs&) { ++dropped; });
  }
  ad->onAdLoaded.subscribe(owner.lifetimeToken(), [&](AdObject&, const AdEventArgs&) { ++kept; });
  ad->loadAd(AdRequest{});
  nextUpdate();
  EXPECT_EQ(kept, 1);
  EXPECT_EQ(dropped, 0);
}

TEST_F(AdNetworkTest, FullScreenAdsShowOnlyWhenLoadedAndAreUsedUp) {
  make(AdFill::Delayed);
  auto interstitial = net->createInterstitial(kUnit);
  auto video = net->rewardedVideo();
  EXPECT_EQ(video, net->rewardedVideo()) << "one shared rewarded video";

  interstitial->loadAd(AdRequest{});
  // The rewarded video gets its unit with each load, whereas an interstitial is given one when it
  // is created.
  video->loadAd(AdRequest{}, kUnit);
  // Showing too early is dropped, not remembered: once the loads finish, each ad needs another
  // show() to appear.
  interstitial->show();
  video->show();
  EXPECT_TRUE(net->shownAds().empty()) << "nothing loaded yet";
  EXPECT_FALSE(net->fullScreenAd());

  advance(1.0);
  interstitial->show();
  ASSERT_TRUE(net->fullScreenAd());
  EXPECT_EQ(net->fullScreenAd()->kind, AdKind::Interstitial);
  EXPECT_FALSE(interstitial->isLoaded());
  interstitial->show();  // used up
  EXPECT_EQ(shownOf(AdKind::Interstitial), 1);

  // A direct show() does not wait for the interstitial already up; both ads are recorded at the
  // same clock time.
  video->show();
  EXPECT_EQ(shownOf(AdKind::RewardedVideo), 1);
  EXPECT_EQ(net->shownAds().back().unitId, kUnit);
  EXPECT_FALSE(video->isLoaded());

  // No time has passed since either show(), so both ads run out together: one is still up 0.1 s
  // before the end, and none is after it.
  advance(AdNetwork::kFullScreenSeconds - 0.1);
  EXPECT_TRUE(net->fullScreenAd());
  advance(0.1);
  EXPECT_FALSE(net->fullScreenAd()) << "closes itself after its time";
}

TEST_F(AdNetworkTest, AnEntrustedInterstitialShowsOnceLoadedAfterAnyFullScreenAdCloses) {
  make(AdFill::Delayed);
  auto video = net->rewardedVideo();
  video->loadAd(AdRequest{}, kUnit);
  // A weak pointer sees whether the ad is alive without keeping it so. When the block below ends,
  // the test's own reference is gone and only the network can be holding the ad.
  std::weak_ptr<InterstitialAd> watched;
  {
    auto ad = net->createInterstitial(kUnit);
    ad->loadAd(AdRequest{});
    ad->showOnceLoaded();
    watched = ad;
  }
  ASSERT_FALSE(watched.expired()) << "the network keeps it while it loads";
  advance(1.0);
  EXPECT_EQ(shownOf(AdKind::Interstitial), 1);
  EXPECT_TRUE(watched.expired()) << "released once shown";

  // While another full-screen ad is up, the entrusted one waits for it to close.
  advance(AdNetwork::kFullScreenSeconds);
  auto second = net->createInterstitial(kUnit);
  second->loadAd(AdRequest{});
  advance(1.0);
  // The video loaded along with the first interstitial and has been in hand since. It takes the
  // screen before the second ad is entrusted, so that ad is loaded yet has to wait.
  video->show();
  second->showOnceLoaded();
  nextUpdate();
  EXPECT_EQ(shownOf(AdKind::Interstitial), 1);
  advance(AdNetwork::kFullScreenSeconds);
  EXPECT_EQ(shownOf(AdKind::Interstitial), 2);

  // Nothing to show: an interstitial never loaded is not taken.
  auto idle = net->createInterstitial(kUnit);
  // With no load under way there is no moment at which it could be shown, so the network takes no
  // reference and the reset below frees the ad.
  idle->showOnceLoaded();
  watched = idle;
  idle.reset();
  EXPECT_TRUE(watched.expired());
}

TEST_F(AdNetworkTest, LoadWhileAnAdIsInHandKeepsIt) {
  // The shared rewarded video loaded earlier reports loaded right after a new load request.
  make(AdFill::Delayed);
  auto video = net->rewardedVideo();
  video->loadAd(AdRequest{}, kUnit);
  advance(1.0);
  // Had this request started a new load, the ad would be unavailable for another second; instead
  // the one in hand stays usable at once.
  video->loadAd(AdRequest{}, kUnit);
  EXPECT_TRUE(video->isLoaded());
  video->show();
  video->loadAd(AdRequest{}, kUnit);
  EXPECT_FALSE(video->isLoaded()) << "a shown ad is gone; the new load takes its time";
}

TEST_F(AdNetworkTest, MalformedUnitIdFailsTheLoadWithAMessageNamingIt) {
  make(AdFill::Ready);
  // Creating the banner succeeds even with a bad id; the error comes out of loadAd(), as an event.
  // The fill is Ready, so a lack of ads cannot be the cause.
  auto banner = net->createBanner("not-a-unit", AdSize::Banner, AdPosition::Top);
  std::string message;
  banner->onAdFailedToLoad.subscribe(owner.lifetimeToken(),
                                     [&](AdObject&, const AdFailedToLoadArgs& a) { message = a.message; });
  banner->loadAd(AdRequest{});
  nextUpdate();
  EXPECT_FALSE(banner->isDisplayed());
  EXPECT_NE(message.find("not-a-unit"), std::string::npos) << message;
}

// Both forms are digits, a separator and exactly ten digits; the separator alone tells them apart,
// ~ for an application and / for a unit. The checks are static, so no network is made here.
TEST_F(AdNetworkTest, IdentifierFormats) {
  struct Case {
    const char* text;
    bool app, unit;
  };
  const Case cases[] = {
      {"123~4567890123", true, false},
      {"123/4567890123", false, true},
      {"123/456789012", false, false},    // nine digits
      {"123/45678901234", false, false},  // eleven digits
      {"/4567890123", false, false},      // no publisher
      {"12a/4567890123", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(AdNetwork::isApplicationId(c.text), c.app);
    EXPECT_EQ(AdNetwork::isUnitId(c.text), c.unit);
  }
}

TEST_F(AdNetworkTest, BannersShowHideAndGoAway) {
  make(AdFill::Ready);
  auto top = net->createBanner(kUnit, AdSize::Banner, AdPosition::Top);
  auto left = net->createBanner(kUnit, AdSize::Banner, AdPosition::TopLeft);
  top->loadAd(AdRequest{});
  left->loadAd(AdRequest{});

  // 1280 x 720: a point is two pixels.
  auto rects = net->bannerRects(1280, 720);
  ASSERT_EQ(rects.size(), 2u);
  // The banner is 640 x 100 pixels, that is 320 x 50 points, so centring it on 1280 leaves 320 on
  // either side. TopLeft starts at 0 instead.
  EXPECT_FLOAT_EQ(rects[0].x, (1280 - 640) / 2.f);
  EXPECT_FLOAT_EQ(rects[0].height, 100);
  EXPECT_FLOAT_EQ(rects[1].x, 0);
  EXPECT_FLOAT_EQ(rects[1].y, 0);

  // Hiding keeps the loaded ad, so show() brings it back without another load.
  top->hide();
  EXPECT_EQ(net->displayedBanners().size(), 1u);
  top->show();
  EXPECT_EQ(net->displayedBanners().size(), 2u);
  // Two loads and one show() after hiding make three; hiding itself adds no record.
  EXPECT_EQ(shownOf(AdKind::Banner), 3) << "each coming on screen is recorded";

  left->destroy();
  // The test still holds the pointer, so calls after destroy() must be harmless: neither brings
  // the banner back.
  left->show();
  left->loadAd(AdRequest{});
  nextUpdate();
  ASSERT_EQ(net->displayedBanners().size(), 1u);
  EXPECT_EQ(net->displayedBanners()[0], top);
}

TEST_F(AdNetworkTest, TapOnABannerReportsOpeningLeavingAndClosedAtTheNextUpdate) {
  make(AdFill::Ready);
  auto banner = net->createBanner(kUnit, AdSize::Banner, AdPosition::TopLeft);
  std::vector<std::string> events;
  auto note = [&](const char* what) {
    // The text pointer is copied because note's parameter is gone by the time the handler runs;
    // events is a local of the test and outlives the updates.
    return [&events, what](AdObject&, const AdEventArgs&) { events.push_back(what); };
  };
  banner->onAdOpening.subscribe(owner.lifetimeToken(), note("opening"));
  banner->onAdLeavingApplication.subscribe(owner.lifetimeToken(), note("leaving"));
  banner->onAdClosed.subscribe(owner.lifetimeToken(), note("closed"));

  EXPECT_FALSE(net->tapAt(10, 10, 1280, 720)) << "not loaded, not on screen";
  banner->loadAd(AdRequest{});
  // The banner is 100 pixels high at this screen size, so y = 200 misses it while y = 10 hits.
  EXPECT_FALSE(net->tapAt(10, 200, 1280, 720)) << "below the banner";
  EXPECT_TRUE(net->tapAt(10, 10, 1280, 720));
  EXPECT_TRUE(events.empty());
  nextUpdate();
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving", "closed"}));
}

TEST_F(AdNetworkTest, HandlersMayDestroyAndCreateAdsWhileEventsAreDelivered) {
  make(AdFill::Ready);
  auto first = net->createInterstitial(kUnit);
  auto second = net->createInterstitial(kUnit);
  std::shared_ptr<InterstitialAd> made;
  int secondLoaded = 0;
  // Both loaded events are waiting when this handler runs. It destroys the ad whose event is next,
  // destroys the ad now reporting, and adds a new one, so delivery has to cope with its ads
  // changing underneath it.
  first->onAdLoaded.subscribe(owner.lifetimeToken(), [&](AdObject&, const AdEventArgs&) {
    second->destroy();
    first->destroy();
    made = net->createInterstitial(kUnit);
    made->loadAd(AdRequest{});
  });
  second->onAdLoaded.subscribe(owner.lifetimeToken(), [&](AdObject&, const AdEventArgs&) { ++secondLoaded; });
  first->loadAd(AdRequest{});
  second->loadAd(AdRequest{});
  nextUpdate();
  EXPECT_EQ(secondLoaded, 0) << "destroyed before its turn";
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->isLoaded());
  // Dropping the last test references before another update checks that delivery does not depend
  // on the destroyed ads still being held here.
  second.reset();
  first.reset();
  nextUpdate();
  // The ad made inside the handler outlives the ones destroyed there, and nothing reached the second.
  EXPECT_TRUE(made->isLoaded());
  EXPECT_EQ(secondLoaded, 0);
}

TEST_F(AdNetworkTest, AdsOutlivingTheNetworkDoNothing) {
  make(AdFill::Ready);
  auto banner = net->createBanner(kUnit, AdSize::Banner, AdPosition::Top);
  auto video = net->rewardedVideo();
  // The ads outlive the network through the test's shared pointers. With a Ready fill a living
  // network would have put the banner up inside loadAd(), so the checks below show that the calls
  // had no effect.
  net.reset();
  banner->loadAd(AdRequest{});
  banner->show();
  video->loadAd(AdRequest{}, kUnit);
  video->show();
  EXPECT_FALSE(banner->isDisplayed());
  EXPECT_FALSE(video->isLoaded());
}

}  // namespace
