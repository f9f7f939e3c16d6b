#pragma once
// The timed part of the real-time-factor benchmarks: game frames on a fresh engine each iteration, the
// engine's making, its scene's load and its teardown left out of the timing.
#include <benchmark/benchmark.h>

#include <functional>

namespace offroad {
class Engine;
}  // namespace offroad

namespace offroad::bench {

/// Frame time of the timed frames, seconds.
inline constexpr float kBenchFrame = 1.f / 60.f;

/// Each iteration: resetRunValues(), a new engine that `prepare` readies (modules, scenes, the scene loaded
/// and any first frames), then `frames` frames of kBenchFrame, timed; then the scene unloads and the engine
/// goes, untimed. Sets the counter "realtime_factor": simulated seconds per wall second (not per CPU second:
/// on a busy machine the game loses the wall time it waits for a core, and a player would see that).
void timeFrames(benchmark::State& state, int frames, const std::function<void(Engine&)>& prepare);

}  // namespace offroad::bench
