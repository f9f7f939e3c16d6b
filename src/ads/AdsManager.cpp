/*
 * Keeps one ad script registered in a shared handle and drives a banner, an interstitial and a
 * rewarded video through the engine's ad network. start() requests the interstitial and the
 * rewarded video ahead of time, and their show methods display them only once loaded. The banner
 * waits for a RequestBanner() call.
 */
#include "ads/AdsManager.h"

#include "ads/AdIdentifiers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<AdsManager> kRegistration("AdsManager", [](auto& c) {
  c.field("appID", &AdsManager::appID);
  c.field("bannerID", &AdsManager::bannerID);
  c.field("IntresitialID", &AdsManager::IntresitialID);
  c.field("RewarededADID", &AdsManager::RewarededADID);
  c.method("RequestBanner", &AdsManager::RequestBanner);
  c.method("HideBanner", &AdsManager::HideBanner);
  c.method("ShowBanner", &AdsManager::ShowBanner);
  c.method("RequestInterstialAD", &AdsManager::RequestInterstialAD);
  c.method("showInterstialAD", &AdsManager::showInterstialAD);
  c.method("RequestRewardedAD", &AdsManager::RequestRewardedAD);
  c.method("showRewarededAD", &AdsManager::showRewarededAD);
});

// Null, a detached script and a dead object all count as gone, which lets awake() replace a stale
// registration.
bool objectStillExists(const AdsManager* m) { return m && m->hasGameObject() && m->gameObject().isAlive(); }
}  // namespace

AdsManager::AdsManager()
    : appID(adIdentifiers().appId),
      bannerID(adIdentifiers().bannerId),
      IntresitialID(adIdentifiers().interstitialId),
      RewarededADID(adIdentifiers().rewardedVideoId) {}

AdsManager::~AdsManager() = default;

// The first live script keeps the registration; a later one removes itself and leaves the handle
// untouched.
void AdsManager::awake() {
  AdsManager* registered = instance.get();
  if (registered != this && objectStillExists(registered)) {
    // Off at once so that it never starts; the script itself goes at the end of the frame.
    setEnabled(false);
    destroySelf();
    return;
  }
  instance = Handle<AdsManager>(this);
}

void AdsManager::start() {
  RequestInterstialAD();
  // Must come before RequestRewardedAD(), which does nothing while this pointer is null.
  rewardedAD = engine().ads().rewardedVideo();
  RequestRewardedAD();
}

// Until this has run, HideBanner() and ShowBanner() return without logging.
void AdsManager::RequestBanner() {
  bannerview = engine().ads().createBanner(bannerID, AdSize::Banner, AdPosition::Top);
  bannerview->loadAd(AdRequest{});
  bannerview->show();
}

void AdsManager::HideBanner() {
  if (!bannerview) return;
  bannerview->hide();
  engine().log().info("BANNER HAS BEEN HIDEN");
}

void AdsManager::ShowBanner() {
  if (!bannerview) return;
  bannerview->show();
  engine().log().info("BANNER HAS BEEN Shown");
}

void AdsManager::RequestInterstialAD() {
  // The interstitial it replaces is no longer reachable; it is released here.
  interstialview = engine().ads().createInterstitial(IntresitialID);
  interstialview->loadAd(AdRequest{});
}

// Requests no further ad itself; RequestInterstialAD() does that.
void AdsManager::showInterstialAD() {
  if (interstialview && interstialview->isLoaded()) {
    interstialview->show();
    engine().log().info("INTERSTIAL AD IS SHOWING");
  } else {
    engine().log().info("INTERSTIAL AD IS NOT LOADED");
  }
}

// Reads RewarededADID on each call, so a changed field applies from the next request.
void AdsManager::RequestRewardedAD() {
  if (rewardedAD) rewardedAD->loadAd(AdRequest{}, RewarededADID);
}

// Before start() the pointer is null, which is logged as not loaded.
void AdsManager::showRewarededAD() {
  if (rewardedAD && rewardedAD->isLoaded()) {
    rewardedAD->show();
    engine().log().info("REWARDED AD IS SHOWING");
  } else {
    engine().log().info("REWARDED AD IS NOT LOADED");
  }
}

}  // namespace offroad
