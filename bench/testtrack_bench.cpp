// The headless real-time factor of the test track: simulated seconds per wall second with one vehicle
// driving at full throttle, the whole game frame included (scripts, physics, audio clocks, UI events).
// Its peer is the same number of frames of an empty scene in the same run, the engine's own cost per frame.
#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "TimedFrames.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {

using namespace offroad;

constexpr int kFrames = 600;  // ten seconds of play

void runFrames(benchmark::State& state, const char* sceneName, bool drive) {
  bench::timeFrames(state, kFrames, [sceneName, drive](Engine& engine) {
    registerGameScenes(engine.scenes());
    if (!engine.scenes().hasScene(sceneName)) engine.scenes().registerScene(sceneName, [](Scene&) {});
    engine.scenes().loadNow(sceneName);
    if (drive) engine.input().setAxis("Vertical", 1);
  });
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
