#pragma once
// Charges each pass of a frame's drawing with the time the GPU took to finish it, for benchmarks and
// --stats. Switched off it costs nothing; switched on it waits for the GPU at every lap, which keeps the
// CPU and the GPU (or a software renderer's threads) from overlapping, so frames get slower.
#include <chrono>

#include "platform/render/RenderStats.h"

namespace offroad {

class PassClock {
 public:
  /// `stats` receives the laps; it must outlive the clock.
  PassClock(bool on, RenderStats& stats);
  /// Waits for the GPU and adds the time since the last lap (or since construction) to `pass`.
  void lap(RenderPass pass);

 private:
  bool on_;
  RenderStats& stats_;
  std::chrono::steady_clock::time_point last_;
};

}  // namespace offroad
