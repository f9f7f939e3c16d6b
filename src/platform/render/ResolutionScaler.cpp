/*
 * Turns each frame's wall time into the scale for the next frame. update() smooths the time, then
 * takes the first answer that applies: undo a failed probe, wait out a pause, cut, or climb. The
 * waits are counted in calls, so it has to run once per frame.
 */
#include "platform/render/ResolutionScaler.h"

#include <algorithm>
#include <cmath>

namespace offroad {

void ResolutionScaler::reset() { *this = ResolutionScaler{}; }

float ResolutionScaler::update(double frameMs, const RenderQuality& quality) {
  const RenderQuality q = quality.clamped();
  const float top = q.resolutionScale, bottom = q.minResolutionScale;
  if (!q.automaticResolution) {
    scale_ = top;
    return scale_;
  }
  scale_ = std::clamp(scale_, bottom, top);
  if (!std::isfinite(frameMs) || frameMs <= 0) return scale_;
  // A single hitch (a scene load, a shader build) moves the average only partly.
  average_ = average_ <= 0 ? frameMs : average_ + (frameMs - average_) * 0.2;
  const double target = q.targetFrameMilliseconds;

  // Checked before the settling pause, so a probe that overruns is undone even while that pause is
  // running.
  if (probing_ > 0) {
    --probing_;
    if (average_ > target * 1.1) {
      // The probe cost more than the frame has: back down, and wait longer before the next.
      scale_ = std::max(beforeProbe_, bottom);
      probing_ = 0;
      probeWait_ = std::min(probeWait_ * 2, kFirstProbeFrames * 32);
      settle_ = kSettleFrames;
      // Forgets the probe's slow frames; otherwise the old average could force a cut right after
      // the pause.
      average_ = target;
      return scale_;
    }
  }
  if (settle_ > 0) {
    --settle_;
    return scale_;
  }
  if (average_ > target * 1.1) {
    // With a 16 ms target and a 20 ms average the factor is sqrt(0.8), about 0.89; at 32 ms, 0.71
    // is raised to 0.8.
    const float cut = std::clamp(static_cast<float>(std::sqrt(target / average_)), 0.8f, 0.95f);
    scale_ = std::max(bottom, scale_ * cut);
    settle_ = kSettleFrames;
    headroom_ = steady_ = 0;
    probing_ = 0;
    return scale_;
  }
  if (scale_ >= top) {
    headroom_ = steady_ = 0;
    return scale_;
  }
  if (average_ < target * 0.8) {
    steady_ = 0;
    if (++headroom_ >= kHeadroomFrames) {
      scale_ = std::min(top, scale_ + kStep);
      headroom_ = 0;
      settle_ = kSettleFrames;
    }
    return scale_;
  }
  headroom_ = 0;
  if (++steady_ >= probeWait_) {
    beforeProbe_ = scale_;
    scale_ = std::min(top, scale_ + kStep);
    steady_ = 0;
    probing_ = kSettleFrames * 3;
    settle_ = kSettleFrames;
  }
  return scale_;
}

}  // namespace offroad
