// Levels built from their data files. The load: scene build with terrain, road and items, then the
// navigation mesh (which agents would otherwise build on their first step), against loading an empty scene
// in the same run. The race: level3 headless with the player and both opponents driven by AI drivers,
// against the test track with one vehicle at full throttle, the same number of frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchReport.h"
#include "FreshEngine.h"
#include "TimedFrames.h"
#include "app/Autodrive.h"
#include "content/GameScenes.h"
#include "level/UiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"

namespace {

using namespace offroad;

constexpr int kRaceFrames = 600;  // ten seconds of the race

void loadScene(benchmark::State& state, const std::string& sceneName) {
  bench::eachFreshEngine(
      state,
      [&sceneName](Engine& engine) {
        registerGameScenes(engine.scenes());
        if (!engine.scenes().hasScene(sceneName)) engine.scenes().registerScene(sceneName, [](Scene&) {});
        engine.save().setInt(save_keys::kSelectedVehicle, 110);
      },
      [&sceneName](Engine& engine) {
        engine.scenes().loadNow(sceneName);
        engine.scene().system<NavMesh>().build();
      });
}

void BM_LevelLoad(benchmark::State& state) { loadScene(state, "level" + std::to_string(state.range(0))); }
void BM_EmptySceneLoad(benchmark::State& state) { loadScene(state, "benchEmpty"); }

// Frames of a scene after its objective panel; with `autodrive` every vehicle is driven by an AI driver,
// otherwise the selected one gets full throttle.
void driveFrames(benchmark::State& state, const char* sceneName, bool autodrive) {
  bench::timeFrames(state, kRaceFrames, [sceneName, autodrive](Engine& engine) {
    if (autodrive) engine.addModule(std::make_unique<AutodriveModule>());
    registerGameScenes(engine.scenes());
    engine.save().setInt(save_keys::kSelectedVehicle, 110);
    engine.scenes().loadNow(sceneName);
    engine.frame(bench::kBenchFrame);
    if (UiController* c = engine.scene().findObjectOfType<UiController>()) c->okObjective();
    if (!autodrive) engine.input().setAxis("Vertical", 1);
  });
}

void BM_Level3Race(benchmark::State& state) { driveFrames(state, "level3", true); }
void BM_TestTrackOneVehicle(benchmark::State& state) { driveFrames(state, "testTrack", false); }

// Fixed iteration counts: what happens outside the timed part (making an engine, unloading) would otherwise
// be repeated until the timed part alone filled the benchmark's minimum time.
BENCHMARK(BM_LevelLoad)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_EmptySceneLoad)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Level3Race)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_TestTrackOneVehicle)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->UseRealTime();

bool addLoadRatios() {
  for (int n = 1; n <= 10; ++n)
    offroad::bench::addRatio("level" + std::to_string(n) + " load (scene, terrain, navigation mesh) vs an empty scene",
                             "BM_LevelLoad/" + std::to_string(n), "BM_EmptySceneLoad");
  return true;
}
const bool kLoadRatios = addLoadRatios();
const bool kRaceRatio = offroad::bench::addRatio("level3 race, three AI drivers, 600 frames vs the test track",
                                                 "BM_Level3Race", "BM_TestTrackOneVehicle");

}  // namespace
