#pragma once
// The per-screen ad script: interstitials that show themselves once loaded, banners at the top-left and the
// shared rewarded video. Used two ways:
//  - a plain object a screen controller owns (constructed only: isDetached() is true, no lifecycle calls);
//    rewardBasedVideo stays empty, and ShowIntersitial, RequestIntersitial and ShowBanner are what it serves;
//  - placed on a scene object: it writes "AWAKE" when created and, when it starts, takes the shared rewarded
//    video, starts the ad network with appId, writes "START" and performs RequestRewarded.
// Handlers are subscribed with this script's lifetime token: once the script is gone they are never called.
// Banners it made stay on screen after it is gone (nothing destroys them but HideBanner); an interstitial it
// requested that has not shown yet is handed to the network when the script goes, and shows once loaded.
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"
#include "platform/core/Script.h"

namespace offroad {

class AdObject;
class BannerView;
class InterstitialAd;
class RewardedVideoAd;

class PlexadDemoScript : public Script {
 public:
  /// The line written before the rewarded video is shown.
  static constexpr const char* kShowingRewardedLine = "REWARD BASED VIDEO IS SHOWING";

  PlexadDemoScript();
  ~PlexadDemoScript() override;

  /// The banner made by this instance's last RequestBanner.
  std::shared_ptr<BannerView> bannerView;
  /// The interstitial made by this instance's last RequestIntersitial.
  std::shared_ptr<InterstitialAd> intersitial;
  /// The network's shared rewarded video; set only when a scene-placed instance starts.
  std::shared_ptr<RewardedVideoAd> rewardBasedVideo;
  /// The application identifier, set at construction.
  std::string appId;

  void awake() override;
  void start() override;

  void ShowIntersitial();
  void RequestIntersitial();
  AdRequest createNewrequest() const;
  void ShowBanner();
  void RequestBanner();
  void HideBanner();
  void RequestRewarded();
  void ShowRewarded();

  // Ad event handlers.
  void HandleOnAdLoaded(AdObject& sender, const AdEventArgs& args);
  void HandleOnAdFailedToLoad(AdObject& sender, const AdFailedToLoadArgs& args);
  void HandleOnAdOpened(AdObject& sender, const AdEventArgs& args);
  void HandleOnAdClosed(AdObject& sender, const AdEventArgs& args);
  void HandleOnAdLeavingApplication(AdObject& sender, const AdEventArgs& args);
};

}  // namespace offroad
