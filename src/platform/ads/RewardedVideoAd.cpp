#include "platform/ads/RewardedVideoAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"

namespace offroad {

RewardedVideoAd::RewardedVideoAd(AdNetworkKey, AdNetwork& network) : AdObject(network, AdKind::RewardedVideo, {}) {}

void RewardedVideoAd::loadAd(const AdRequest& /*request*/, const std::string& unitId) {
  // The ad in hand keeps the unit it came from.
  if (!isLoaded()) setUnitId(unitId);
  beginLoad();
}

void RewardedVideoAd::show() {
  AdNetwork* n = network();
  if (!n) return;
  if (!isLoaded()) {
    n->log().warning("ads: rewarded video asked to show before it loaded; nothing shown");
    return;
  }
  useUp();
  n->showFullScreen(*this);
}

}  // namespace offroad
