#include "TimedFrames.h"

#include <chrono>
#include <memory>

#include "platform/core/Engine.h"
#include "state/SharedRunValues.h"

namespace offroad::bench {

void timeFrames(benchmark::State& state, int frames, const std::function<void(Engine&)>& prepare) {
  double wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    resetRunValues();
    auto engine = std::make_unique<Engine>();
    prepare(*engine);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine->frame(kBenchFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine->scenes().unloadActive();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["realtime_factor"] = frames * kBenchFrame * static_cast<double>(state.iterations()) / wallSeconds;
}

}  // namespace offroad::bench
