/*
 * Puts the ad network's banner, interstitial and rewarded video behind plain request calls.
 * Requests for a banner or an interstitial create a new ad object, subscribe handlers and only
 * then start loading; showing an interstitial is left to HandleOnAdLoaded. The rewarded video
 * works differently: start must have fetched it first, no handler here watches its loading, and it
 * is shown only if loaded at the moment of the call. The remaining banner handlers only write to
 * the log.
 */
#include "ads/PlexadDemoScript.h"

#include "ads/AdIdentifiers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<PlexadDemoScript> kRegistration("PlexadDemoScript", [](auto& c) {
  c.field("appId", &PlexadDemoScript::appId);
  c.method("ShowIntersitial", &PlexadDemoScript::ShowIntersitial);
  c.method("RequestIntersitial", &PlexadDemoScript::RequestIntersitial);
  c.method("ShowBanner", &PlexadDemoScript::ShowBanner);
  c.method("RequestBanner", &PlexadDemoScript::RequestBanner);
  c.method("HideBanner", &PlexadDemoScript::HideBanner);
  c.method("RequestRewarded", &PlexadDemoScript::RequestRewarded);
  c.method("ShowRewarded", &PlexadDemoScript::ShowRewarded);
});
}  // namespace

PlexadDemoScript::PlexadDemoScript() : appId(adIdentifiers().appId) {}

PlexadDemoScript::~PlexadDemoScript() {
  // A screen that asks for an interstitial as the player leaves it is gone before the ad has loaded; the
  // network keeps the request and shows the ad over the next screen, as a real network does.
  if (intersitial) intersitial->showOnceLoaded();
}

void PlexadDemoScript::awake() { engine().log().info("AWAKE"); }

// The video is fetched before RequestRewarded, which returns at once while rewardBasedVideo is
// empty; initialize likewise precedes the first load.
void PlexadDemoScript::start() {
  AdNetwork& ads = engine().ads();
  rewardBasedVideo = ads.rewardedVideo();
  ads.initialize(appId);
  engine().log().info("START");
  RequestRewarded();
}

// Shows nothing itself: the load it starts leads to HandleOnAdLoaded, which does the showing.
void PlexadDemoScript::ShowIntersitial() { RequestIntersitial(); }

void PlexadDemoScript::RequestIntersitial() {
  // The member holds one interstitial, so the earlier one is destroyed before it is replaced, even
  // if it has not shown yet.
  if (intersitial) intersitial->destroy();
  intersitial = engine().ads().createInterstitial(adIdentifiers().interstitialId);
  // Subscribed before loadAd, so a load that finishes at once still reaches the handler.
  intersitial->onAdLoaded.subscribe(lifetimeToken(),
                                    [this](AdObject& s, const AdEventArgs& a) { HandleOnAdLoaded(s, a); });
  intersitial->loadAd(createNewrequest());
}

AdRequest PlexadDemoScript::createNewrequest() const { return AdRequest{}; }

void PlexadDemoScript::ShowBanner() { RequestBanner(); }

void PlexadDemoScript::RequestBanner() {
  // A banner made earlier stays where it is.
  bannerView = engine().ads().createBanner(adIdentifiers().bannerId, AdSize::Banner, AdPosition::TopLeft);
  const auto owner = lifetimeToken();
  bannerView->onAdLoaded.subscribe(owner, [this](AdObject& s, const AdEventArgs& a) { HandleOnAdLoaded(s, a); });
  bannerView->onAdFailedToLoad.subscribe(
      owner, [this](AdObject& s, const AdFailedToLoadArgs& a) { HandleOnAdFailedToLoad(s, a); });
  bannerView->onAdOpening.subscribe(owner, [this](AdObject& s, const AdEventArgs& a) { HandleOnAdOpened(s, a); });
  bannerView->onAdClosed.subscribe(owner, [this](AdObject& s, const AdEventArgs& a) { HandleOnAdClosed(s, a); });
  bannerView->onAdLeavingApplication.subscribe(
      owner, [this](AdObject& s, const AdEventArgs& a) { HandleOnAdLeavingApplication(s, a); });
  bannerView->loadAd(AdRequest{});
}

// Emptying the member makes a second call do nothing. Only the last banner is reached; those from
// earlier RequestBanner calls stay.
void PlexadDemoScript::HideBanner() {
  if (!bannerView) return;
  bannerView->destroy();
  bannerView.reset();
}

void PlexadDemoScript::RequestRewarded() {
  if (!rewardBasedVideo) return;
  rewardBasedVideo->loadAd(AdRequest{}, adIdentifiers().rewardedVideoId);
  // True here only when a video is ready as soon as loadAd returns; one that finishes later waits
  // for ShowRewarded or another RequestRewarded.
  if (rewardBasedVideo->isLoaded()) {
    engine().log().info(kShowingRewardedLine);
    rewardBasedVideo->show();
  }
}

void PlexadDemoScript::ShowRewarded() {
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
    engine().log().info(kShowingRewardedLine);
    rewardBasedVideo->show();
  }
}

// Serves both the interstitial and the banner, so a banner's load can arrive with no interstitial
// or one still loading; the check covers both cases. It looks at the member, not at the sender.
void PlexadDemoScript::HandleOnAdLoaded(AdObject& /*sender*/, const AdEventArgs& /*args*/) {
  if (intersitial && intersitial->isLoaded()) intersitial->show();
}

void PlexadDemoScript::HandleOnAdFailedToLoad(AdObject& /*sender*/, const AdFailedToLoadArgs& args) {
  engine().log().info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void PlexadDemoScript::HandleOnAdOpened(AdObject& /*sender*/, const AdEventArgs& /*args*/) {
  engine().log().info("HandleAdOpened event received");
}

void PlexadDemoScript::HandleOnAdClosed(AdObject& /*sender*/, const AdEventArgs& /*args*/) {
  engine().log().info("HandleAdClosed event received");
}

void PlexadDemoScript::HandleOnAdLeavingApplication(AdObject& /*sender*/, const AdEventArgs& /*args*/) {
  engine().log().info("HandleAdLeavingApplication event received");
}

}  // namespace offroad
