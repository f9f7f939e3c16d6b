// How long the navigation mesh takes to build: on the test track (a 160 x 2600 m slab with a ramp, a slope
// and patches) and on a 4 x 4 km hilly terrain, the size of the game's largest levels, with one worker and
// with one per core. Its peer is the main menu's load in the same run (sceneload_bench.cpp).
//
//   offroad_bench --benchmark_filter='NavMesh|SceneLoad/0/'
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>

#include <string>

#include "BenchReport.h"
#include "BigTerrain.h"
#include "content/TestTrack.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavMeshBuilder.h"
#include "state/SharedRunValues.h"

namespace offroad::bench {
namespace {

// Builds the scene's mesh with `threads` workers (0: one per core), the scene itself built untimed.
void buildNavMesh(benchmark::State& state, void (*build)(Scene&), int threads) {
  for (auto _ : state) {
    state.PauseTiming();
    resetRunValues();
    Engine engine;
    engine.scenes().registerScene("navBench", build);
    engine.scenes().loadNow("navBench");
    state.ResumeTiming();
    std::string error;
    dtNavMesh* mesh = NavMeshBuilder::build(engine.scene(), error, threads);
    state.PauseTiming();
    if (!mesh) state.SkipWithError(("the navigation mesh did not build: " + error).c_str());
    dtFreeNavMesh(mesh);
    engine.scenes().unloadActive();
    state.ResumeTiming();
  }
}

void buildTrack(Scene& s) { buildTestTrack(s); }
void BM_NavMeshTestTrack(benchmark::State& state) { buildNavMesh(state, buildTrack, static_cast<int>(state.range(0))); }
void BM_NavMeshBigTerrain(benchmark::State& state) {
  buildNavMesh(state, buildBigTerrain, static_cast<int>(state.range(0)));
}

// Argument: worker threads (1: the one core of a small machine; 0: one per core).
BENCHMARK(BM_NavMeshTestTrack)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();
BENCHMARK(BM_NavMeshBigTerrain)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->UseRealTime();

const bool kRatios =
    addRatio("navigation mesh, test track, one thread vs the main menu's load", "BM_NavMeshTestTrack/1",
             "BM_SceneLoad/0") &&
    addRatio("navigation mesh, 4 km terrain, one thread vs the main menu's load", "BM_NavMeshBigTerrain/1",
             "BM_SceneLoad/0") &&
    addRatio("navigation mesh, 4 km terrain, every core vs one", "BM_NavMeshBigTerrain/0", "BM_NavMeshBigTerrain/1");

}  // namespace
}  // namespace offroad::bench
