#pragma once
// Stand-in for the ad network SDK (banner, interstitial, the shared rewarded video). The ads helper fills
// this in; the engine only constructs it and calls update() once per frame in the input phase.
#include "platform/ads/AdSettings.h"

namespace offroad {

class Log;

class AdNetwork {
 public:
  AdNetwork(Log& log, const AdSettings& settings) : log_(log), settings_(settings) {}
  /// Delivers load events that have fallen due by `unscaledNow` (seconds of wall time since start).
  void update(double unscaledNow) { now_ = unscaledNow; }

 private:
  Log& log_;
  AdSettings settings_;
  double now_ = 0;
};

}  // namespace offroad
