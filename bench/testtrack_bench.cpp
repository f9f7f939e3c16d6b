// The headless real-time factor of the test track: simulated seconds per wall second with one vehicle
// driving at full throttle, the whole game frame included (scripts, physics, audio clocks, UI events).
// Its peer is the same number of frames of an empty scene in the same run, the engine's own cost per frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchReport.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "state/SharedRunValues.h"

namespace {

using namespace offroad;

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 600;  // ten seconds of play

void runFrames(benchmark::State& state, const char* sceneName, bool drive) {
  double wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    resetRunValues();
    Engine engine;
    registerGameScenes(engine.scenes());
    if (!engine.scenes().hasScene(sceneName)) engine.scenes().registerScene(sceneName, [](Scene&) {});
    engine.scenes().loadNow(sceneName);
    if (drive) engine.input().setAxis("Vertical", 1);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) engine.frame(kFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine.scenes().unloadActive();
    state.ResumeTiming();
  }
  // Simulated seconds per wall second (not per CPU second: on a busy machine the game loses the wall time
  // it waits for a core, and a player would see that).
  state.counters["realtime_factor"] = kFrames * kFrame * static_cast<double>(state.iterations()) / wallSeconds;
}

void BM_TestTrackDriving(benchmark::State& state) { runFrames(state, "testTrack", true); }
void BM_EmptySceneFrames(benchmark::State& state) { runFrames(state, "benchEmpty", false); }

// Five repetitions each; the benchmark program interleaves the repetitions of every benchmark, so each
// ratio compares runs made at the same moments (see BenchMain.cpp).
BENCHMARK(BM_TestTrackDriving)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_EmptySceneFrames)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

const bool kRatio = offroad::bench::addRatio("test track driving, 600 frames vs an empty scene",
                                             "BM_TestTrackDriving", "BM_EmptySceneFrames");

}  // namespace
