#pragma once
// Helpers shared by the ad tests: an engine whose ad network fills a given way, and counts of what it showed.
#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"

namespace offroad::testing {

/// Settings whose ad loads fill as `fill`, taking one second when delayed.
inline EngineSettings withFill(AdFill fill) {
  EngineSettings s;
  s.ads.fill = fill;
  s.ads.loadSeconds = 1;
  return s;
}

/// How many ads of a kind the network has shown.
inline int shownOf(const AdNetwork& net, AdKind kind) {
  int n = 0;
  for (const ShownAd& a : net.shownAds()) n += a.kind == kind;
  return n;
}

}  // namespace offroad::testing
