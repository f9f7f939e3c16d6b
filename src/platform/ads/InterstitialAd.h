#pragma once
// A full-screen interstitial of the stand-in ad network. Owned by whoever made it (through
// AdNetwork::createInterstitial); the network only watches it while it lives, unless the owner hands it over
// with showOnceLoaded (as a real SDK keeps an ad it is loading alive after the screen that asked for it).
#include <memory>

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdObject.h"

namespace offroad {

class InterstitialAd final : public AdObject, public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(AdNetworkKey, AdNetwork& network, const std::string& unitId);

  void loadAd(const AdRequest& request);
  /// Shows it full screen when loaded (using the ad up); otherwise writes an "ads:" warning and does nothing.
  void show();
  /// After this it never loads, shows or raises events again.
  void destroy();
  /// Hands the ad to the network, which keeps it alive and shows it at the first update at which it is loaded
  /// (after its loaded event); a load that fails or an ad destroyed meanwhile is dropped unseen. For an owner
  /// that is going away with its request still open. Does nothing unless it is loading or loaded.
  void showOnceLoaded();

  AdEvent<AdEventArgs> onAdLoaded;

 private:
  void onLoadCompleted() override;
};

}  // namespace offroad
