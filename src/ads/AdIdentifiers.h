#pragma once
// The game's ad identifiers, in the ad network's text format. AdsManager's fields default to these and
// PlexadDemoScript uses them as its constants: change them here only.
#include <string>

namespace offroad {

struct AdIdentifiers {
  /// Application identifier: publisher number, "~", ten-digit application number.
  std::string appId;
  // Unit identifiers: publisher number, "/", ten-digit unit number.
  std::string bannerId;
  std::string interstitialId;
  std::string rewardedVideoId;
};

/// The identifiers of this build.
const AdIdentifiers& adIdentifiers();

}  // namespace offroad
