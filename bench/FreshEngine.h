#pragma once
// The loop of the benchmarks that measure one step on a game that has just started: a fresh engine each
// iteration, its making and its teardown left out of the timing.
#include <benchmark/benchmark.h>

#include <functional>

namespace offroad {
class Engine;
}  // namespace offroad

namespace offroad::bench {

/// Each iteration: resetRunValues() and a new engine that `prepare` readies (modules, scenes, a scene
/// loaded), untimed; then `timed` on it, timed; then the active scene unloads and the engine goes, untimed.
void eachFreshEngine(benchmark::State& state, const std::function<void(Engine&)>& prepare,
                     const std::function<void(Engine&)>& timed);

}  // namespace offroad::bench
