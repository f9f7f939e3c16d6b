/*
 * Guards each step of a full-screen ad's life by its load state before handing it to the network,
 * either to show at once or to keep until it has loaded.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/core/Log.h"

namespace offroad {

InterstitialAd::InterstitialAd(AdNetworkKey, AdNetwork& network, const std::string& unitId)
    : AdObject(network, AdKind::Interstitial, unitId) {}

void InterstitialAd::loadAd(const AdRequest& /*request*/) { beginLoad(); }

void InterstitialAd::show() {
  AdNetwork* n = network();
  if (!n) return;
  if (!isLoaded()) {
    n->log().warning("ads: interstitial " + unitId() + " asked to show before it loaded; nothing shown");
    return;
  }
  useUp();
  n->showFullScreen(*this);
}

void InterstitialAd::destroy() { markDestroyed(); }

void InterstitialAd::showOnceLoaded() {
  AdNetwork* n = network();
  if (!n || !(isLoading() || isLoaded())) return;
  // The ad must already be owned by a shared_ptr here; shared_from_this() throws otherwise.
  n->entrust(shared_from_this());
}

void InterstitialAd::onLoadCompleted() { onAdLoaded.raise(*this, {}); }

}  // namespace offroad
