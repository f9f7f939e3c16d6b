#pragma once
// Small value types of the stand-in ad network: kinds, sizes, positions, requests, event data and the
// records of what has been shown.
#include <optional>
#include <string>

namespace offroad {

enum class AdKind { Banner, Interstitial, RewardedVideo };
const char* adKindName(AdKind kind);

/// Banner sizes. Only the network's standard banner exists: 320 x 50 points (see AdNetwork::bannerRects).
enum class AdSize { Banner };

/// Where a banner sits on the screen.
enum class AdPosition { Top, TopLeft };
const char* adPositionName(AdPosition position);

/// An ad request. It carries nothing; a new one is made for each load.
struct AdRequest {};

/// Data of the events that carry nothing.
struct AdEventArgs {};

/// Data of the failed-to-load event.
struct AdFailedToLoadArgs {
  std::string message;
};

/// One ad that appeared on screen. Banners count each time they become displayed.
struct ShownAd {
  AdKind kind;
  std::string unitId;
  /// Banners only.
  std::optional<AdPosition> position;
  /// Seconds of wall time (the engine's unscaled time) when it appeared.
  double time = 0;
};

/// A displayed banner's rectangle in GUI pixels (origin top-left).
struct BannerRect {
  float x = 0, y = 0, width = 0, height = 0;
  std::string unitId;
};

/// The full-screen ad on screen (interstitial or rewarded video).
struct FullScreenAd {
  AdKind kind;
  std::string unitId;
  /// Seconds of wall time when it closes itself.
  double closesAt = 0;
};

}  // namespace offroad
