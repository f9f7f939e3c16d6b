/*
 * Times drawing passes by draining the GPU at both ends of each interval, so work queued earlier
 * is not charged to the next pass.
 */
#include "platform/render/PassClock.h"

#include <epoxy/gl.h>

namespace offroad {

PassClock::PassClock(bool on, RenderStats& stats) : on_(on), stats_(stats) {
  if (on_) {
    glFinish();
    last_ = std::chrono::steady_clock::now();
  }
}

void PassClock::lap(RenderPass pass) {
  if (!on_) return;
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  // Adds rather than assigns, so a pass lapped twice reports its total.
  stats_.passMs[static_cast<int>(pass)] += std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
}

}  // namespace offroad
