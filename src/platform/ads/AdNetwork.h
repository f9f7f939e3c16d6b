#pragma once
// Stand-in for the ad network SDK: banner views, interstitials and the one shared rewarded video, filled
// locally as AdSettings says (see AdObject.h for the load rules). Nothing goes over the network.
//
// The engine owns one network, and calls update() once per frame in its input phase: every ad event reaches
// its handlers there, on the main thread, never inside the call that caused it.
//
// What appears on screen is recorded (shownAds), and the window draws it as the game's house ads: the displayed
// banners' rectangles and the full-screen ad, which closes itself kFullScreenSeconds of wall time after it
// appeared (headless runs count the same fixed-step wall time, so tests see it close too).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedVideoAd.h"

namespace offroad {

class Log;

class AdNetwork {
 public:
  /// Seconds of wall time a full-screen ad stays up.
  static constexpr double kFullScreenSeconds = 2.0;
  /// The standard banner in points; a point is screen height / kPointsPerScreenHeight pixels.
  static constexpr float kBannerWidthPoints = 320, kBannerHeightPoints = 50;
  static constexpr float kPointsPerScreenHeight = 360;

  AdNetwork(Log& log, const AdSettings& settings);
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  /// Delivers the events that have fallen due by `unscaledNow` (seconds of wall time since start) and closes
  /// a full-screen ad whose time is up.
  void update(double unscaledNow);

  /// Start-up with the application identifier ("publisher~application"). Loads do not wait for it.
  void initialize(const std::string& applicationId);
  bool isInitialized() const { return initialized_; }
  const std::string& applicationId() const { return applicationId_; }

  /// A new banner view, kept by the network until it is destroyed.
  std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size, AdPosition position);
  /// A new interstitial; the caller owns it (dropping the last reference ends it).
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId);
  /// The one rewarded-video object of the application (the same object on every call).
  std::shared_ptr<RewardedVideoAd> rewardedVideo() { return rewarded_; }

  // What the player sees.
  /// Every ad that came on screen, oldest first.
  const std::vector<ShownAd>& shownAds() const { return shown_; }
  /// Banners on screen now, in creation order.
  std::vector<std::shared_ptr<const BannerView>> displayedBanners() const;
  /// Rectangles of the banners on screen, for a screen of that size in pixels.
  std::vector<BannerRect> bannerRects(int screenWidth, int screenHeight) const;
  /// The full-screen ad on screen, if any.
  const std::optional<FullScreenAd>& fullScreenAd() const { return fullScreen_; }
  /// Taps the topmost displayed banner under a GUI point (pixels, origin top-left); false when none is there.
  bool tapAt(float x, float y, int screenWidth, int screenHeight);

  const AdSettings& settings() const { return settings_; }
  /// Wall time of the last update, seconds.
  double now() const { return now_; }

  /// "publisher~application": digits, "~", ten digits.
  static bool isApplicationId(const std::string& text);
  /// "publisher/unit": digits, "/", ten digits.
  static bool isUnitId(const std::string& text);

 private:
  friend class AdObject;
  friend class BannerView;
  friend class InterstitialAd;
  friend class RewardedVideoAd;

  void scheduleLoad(AdObject& ad);
  void entrust(std::shared_ptr<InterstitialAd> ad);
  void showEntrusted();
  void noteShown(const AdObject& ad, std::optional<AdPosition> position);
  void showFullScreen(AdObject& ad);
  BannerRect rectOf(const BannerView& banner, int screenWidth, int screenHeight) const;
  void deliver(AdObject& ad);
  Log& log() { return log_; }

  Log& log_;
  AdSettings settings_;
  double now_ = 0;
  bool initialized_ = false;
  std::string applicationId_;
  /// Every object made, in creation order, for event delivery.
  std::vector<std::weak_ptr<AdObject>> objects_;
  std::vector<std::shared_ptr<BannerView>> banners_;
  /// Interstitials handed over by owners that went away; kept until they show, fail or are destroyed.
  std::vector<std::shared_ptr<InterstitialAd>> entrusted_;
  std::shared_ptr<RewardedVideoAd> rewarded_;
  std::vector<ShownAd> shown_;
  std::optional<FullScreenAd> fullScreen_;
};

}  // namespace offroad
