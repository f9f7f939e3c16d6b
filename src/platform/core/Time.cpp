#include "platform/core/Time.h"

#include <algorithm>

namespace offroad {

int Time::beginFrame(float realSeconds) {
  ++frameCount_;
  unscaledDeltaTime_ = std::clamp(realSeconds, 0.f, kMaximumDeltaTime);
  unscaledTime_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * std::max(0.f, timeScale);
  time_ += deltaTime_;
  if (fixedDeltaTime <= 0) return 0;
  // Physics steps due until the scaled clock; a small tolerance keeps float frame times from losing a step.
  int steps = 0;
  while (fixedTime_ + fixedDeltaTime <= time_ + 1e-7) {
    ++steps;
    fixedTime_ += fixedDeltaTime;
  }
  return steps;
}

}  // namespace offroad
