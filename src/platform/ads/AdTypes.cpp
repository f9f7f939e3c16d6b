/*
 * Supplies the words that log lines use for ad kinds and positions; "?" is reached only by a value
 * outside the enumerators.
 */
#include "platform/ads/AdTypes.h"

namespace offroad {

const char* adKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "banner";
    case AdKind::Interstitial: return "interstitial";
    case AdKind::RewardedVideo: return "rewarded video";
  }
  return "?";
}

const char* adPositionName(AdPosition position) {
  switch (position) {
    case AdPosition::Top: return "top";
    case AdPosition::TopLeft: return "top-left";
  }
  return "?";
}

}  // namespace offroad
