#pragma once
// A banner view of the stand-in ad network. A banner that has loaded is displayed at its position without a
// show call; hide() takes it off screen until show(); destroy() removes it for good. The network keeps every
// banner that has not been destroyed (a banner stays on screen when the screen that asked for it is left).
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdObject.h"

namespace offroad {

class BannerView final : public AdObject {
 public:
  BannerView(AdNetworkKey, AdNetwork& network, const std::string& unitId, AdSize size, AdPosition position);

  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }

  void loadAd(const AdRequest& request);
  void show();
  void hide();
  void destroy();
  /// Loaded, not hidden and not destroyed: the banner is on screen.
  bool isDisplayed() const { return isLoaded() && !hidden_; }
  /// A player's tap on the banner: opening, leaving-application and closed follow at the next update.
  /// Does nothing unless the banner is displayed.
  void tap();

  AdEvent<AdEventArgs> onAdLoaded;
  AdEvent<AdFailedToLoadArgs> onAdFailedToLoad;
  AdEvent<AdEventArgs> onAdOpening;
  AdEvent<AdEventArgs> onAdClosed;
  AdEvent<AdEventArgs> onAdLeavingApplication;

 private:
  void onLoadCompleted() override;
  void onLoadFailed(const std::string& message) override;
  void onTapped() override;
  /// Records the banner as shown when it has just come on screen.
  void noteDisplay();

  AdSize size_;
  AdPosition position_;
  bool hidden_ = false;
  bool wasDisplayed_ = false;
};

}  // namespace offroad
