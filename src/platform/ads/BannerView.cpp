/*
 * Detects when a banner comes on screen and passes its events on. Loading, showing, hiding and
 * load completion all end in noteDisplay, which reports to the network only on a change from not
 * displayed to displayed, so one appearance is recorded once. Load results and taps arrive later,
 * from the network's update.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"

namespace offroad {

BannerView::BannerView(AdNetworkKey, AdNetwork& network, const std::string& unitId, AdSize size,
                       AdPosition position)
    : AdObject(network, AdKind::Banner, unitId), size_(size), position_(position) {}

void BannerView::loadAd(const AdRequest& /*request*/) {
  beginLoad();
  // With AdFill::Ready the ad is already loaded here, so the banner is recorded before its loaded
  // event.
  noteDisplay();
}

void BannerView::show() {
  if (isDestroyed()) return;
  hidden_ = false;
  noteDisplay();
}

void BannerView::hide() {
  if (isDestroyed()) return;
  hidden_ = true;
  noteDisplay();
}

void BannerView::destroy() {
  // The network lets go of it at its next update, never while one of its methods may be running.
  markDestroyed();
  wasDisplayed_ = false;
}

void BannerView::tap() {
  if (isDisplayed()) queueTap();
}

void BannerView::onLoadCompleted() {
  noteDisplay();
  onAdLoaded.raise(*this, {});
}

void BannerView::onLoadFailed(const std::string& message) { onAdFailedToLoad.raise(*this, {message}); }

void BannerView::onTapped() {
  // Checked before each event because the previous handler may have destroyed the banner.
  if (!isDestroyed()) onAdOpening.raise(*this, {});
  if (!isDestroyed()) onAdLeavingApplication.raise(*this, {});
  if (!isDestroyed()) onAdClosed.raise(*this, {});
}

void BannerView::noteDisplay() {
  const bool displayed = isDisplayed();
  if (displayed && !wasDisplayed_ && network()) network()->noteShown(*this, position_);
  wasDisplayed_ = displayed;
}

}  // namespace offroad
