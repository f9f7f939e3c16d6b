/*
 * Runs fixed-length frames inside the fresh-engine loop, summing wall time across iterations for
 * one overall speed figure.
 */
#include "TimedFrames.h"

#include <chrono>

#include "FreshEngine.h"
#include "platform/core/Engine.h"

namespace offroad::bench {

void timeFrames(benchmark::State& state, int frames, const std::function<void(Engine&)>& prepare) {
  double wallSeconds = 0;
  eachFreshEngine(state, prepare, [frames, &wallSeconds](Engine& engine) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.frame(kBenchFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  });
  // For example, 600 frames are 10 simulated seconds; two iterations taking 4 wall seconds
  // together give 20 / 4 = 5.
  state.counters["realtime_factor"] = frames * kBenchFrame * static_cast<double>(state.iterations()) / wallSeconds;
}

}  // namespace offroad::bench
