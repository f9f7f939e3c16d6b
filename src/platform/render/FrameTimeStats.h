#pragma once
// Frame times collected over a run, summarised as percentiles (for --stats and the benchmarks), with the
// share of each part of the frame.
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace offroad {

class FrameTimeStats {
 public:
  /// One frame: its whole wall time, the engine's split of it and the part of the UI time spent presenting
  /// (copy to the window and buffer swap), milliseconds.
  void add(double frameMs, const FrameTimings& parts, double presentMs = 0);
  size_t count() const { return frames_.size(); }
  /// The p-th percentile (0..100) of the frame times, nearest rank; 0 with no frames.
  double percentile(double p) const;
  /// Mean milliseconds per frame of each part (the UI part includes presenting).
  FrameTimings meanParts() const;
  double meanPresent() const { return frames_.empty() ? 0 : presentSum_ / static_cast<double>(frames_.size()); }
  /// "frames 600: median 16.7 ms, p90 17.1 ms, p99 19.0 ms; physics 12%, scripts 3%, rendering 60%, UI 9%,
  /// present 14%" (shares of the mean frame; the rest is event handling and the loop itself)
  std::string summary() const;

 private:
  std::vector<double> frames_;
  FrameTimings sum_;
  double presentSum_ = 0;
};

}  // namespace offroad
