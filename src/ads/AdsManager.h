#pragma once
// The one shared ad manager: a script placed on a scene object. It registers itself in AdsManager::instance
// when created, loads an interstitial and the shared rewarded video when it starts, and shows them on
// request. The store's earn-cash video and level complete call showRewarededAD through the instance.
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "state/SharedRunValues.h"

namespace offroad {

class BannerView;
class InterstitialAd;
class RewardedVideoAd;

class AdsManager : public Script {
 public:
  AdsManager();
  ~AdsManager() override;

  /// The registered ad manager, or none. A shared run value: it is the same variable as
  /// runValues().adsManagerInstance, so it survives scene changes and resetRunValues() clears it.
  static inline Handle<AdsManager>& instance = runValues().adsManagerInstance;

  std::string appID;
  std::string bannerID;
  std::string IntresitialID;
  std::string RewarededADID;
  /// The banner made by the last RequestBanner.
  std::shared_ptr<BannerView> bannerview;
  /// The interstitial made by the last RequestInterstialAD.
  std::shared_ptr<InterstitialAd> interstialview;
  /// The network's shared rewarded video, taken when the manager starts.
  std::shared_ptr<RewardedVideoAd> rewardedAD;

  /// Registration: a manager made while a registered one's object still exists removes itself.
  void awake() override;
  void start() override;

  void RequestBanner();
  void HideBanner();
  void ShowBanner();
  void RequestInterstialAD();
  void showInterstialAD();
  void RequestRewardedAD();
  void showRewarededAD();
};

}  // namespace offroad
