#pragma once
// Stand-in for the second rewarded-video service. The ads helper fills this in; the engine only constructs
// it and calls update() once per frame in the input phase.
#include "platform/ads/AdSettings.h"

namespace offroad {

class Log;

class RewardedVideoService {
 public:
  RewardedVideoService(Log& log, const AdSettings& settings) : log_(log), settings_(settings) {}
  void update(double unscaledNow) { now_ = unscaledNow; }

 private:
  Log& log_;
  AdSettings settings_;
  double now_ = 0;
};

}  // namespace offroad
