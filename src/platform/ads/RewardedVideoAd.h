#pragma once
// The ad network's one rewarded-video object, shared by the whole application: obtained from
// AdNetwork::rewardedVideo(), never made by the game. It raises no events the game uses.
#include "platform/ads/AdObject.h"

namespace offroad {

class RewardedVideoAd final : public AdObject {
 public:
  RewardedVideoAd(AdNetworkKey, AdNetwork& network);

  /// Loads an ad of that unit. An ad already in hand stays (and stays loaded).
  void loadAd(const AdRequest& request, const std::string& unitId);
  /// Shows it full screen when loaded (using the ad up); otherwise writes an "ads:" warning and does nothing.
  void show();
};

}  // namespace offroad
