#pragma once
// A full-screen interstitial of the stand-in ad network. Owned by whoever made it (through
// AdNetwork::createInterstitial); the network only watches it while it lives.
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdObject.h"

namespace offroad {

class InterstitialAd final : public AdObject {
 public:
  InterstitialAd(AdNetworkKey, AdNetwork& network, const std::string& unitId);

  void loadAd(const AdRequest& request);
  /// Shows it full screen when loaded (using the ad up); otherwise writes an "ads:" warning and does nothing.
  void show();
  /// After this it never loads, shows or raises events again.
  void destroy();

  AdEvent<AdEventArgs> onAdLoaded;

 private:
  void onLoadCompleted() override;
};

}  // namespace offroad
