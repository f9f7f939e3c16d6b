/*
 * Collects one wall time per frame and running sums of its parts, then reports percentiles and
 * mean shares. The individual times are kept because percentiles need them, while the parts need
 * only their sums.
 */
#include "platform/render/FrameTimeStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace offroad {

void FrameTimeStats::add(double frameMs, const FrameTimings& p, double presentMs) {
  frames_.push_back(frameMs);
  presentSum_ += presentMs;
  sum_.physics += p.physics;
  sum_.scripts += p.scripts;
  sum_.render += p.render;
  sum_.ui += p.ui;
  // The total is the measured wall time, not the engine's own p.total, so shares are of the whole
  // frame.
  sum_.total += frameMs;
}

double FrameTimeStats::percentile(double p) const {
  if (frames_.empty()) return 0;
  std::vector<double> sorted = frames_;
  std::sort(sorted.begin(), sorted.end());
  // With 5 frames, p = 50 gives 2.5, rounded up to rank 3, index 2. Rank 0, from p = 0, takes the
  // smallest time.
  const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  const size_t index = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

FrameTimings FrameTimeStats::meanParts() const {
  FrameTimings m;
  if (frames_.empty()) return m;
  const double n = static_cast<double>(frames_.size());
  m.physics = sum_.physics / n;
  m.scripts = sum_.scripts / n;
  m.render = sum_.render / n;
  m.ui = sum_.ui / n;
  m.total = sum_.total / n;
  return m;
}

std::string FrameTimeStats::summary() const {
  const FrameTimings m = meanParts();
  const double total = m.total > 0 ? m.total : 1;
  const double present = meanPresent();
  char text[256];
  // Presenting is part of the UI time, so it is subtracted to avoid counting it twice: UI 4 ms
  // with 3 ms presenting in a 20 ms frame prints 5% and 15%.
  std::snprintf(text, sizeof text,
                "frames %zu: median %.2f ms, p90 %.2f ms, p99 %.2f ms; physics %.0f%%, scripts %.0f%%, rendering "
                "%.0f%%, UI %.0f%%, present %.0f%%",
                frames_.size(), percentile(50), percentile(90), percentile(99), 100 * m.physics / total,
                100 * m.scripts / total, 100 * m.render / total, 100 * (m.ui - present) / total,
                100 * present / total);
  return text;
}

}  // namespace offroad
