// The headless real-time factor of the proving ground: the AI driving the player's vehicle through one of
// every level item, with the rival driving too, the whole game frame included. Its peer is the test track
// driven at full throttle in the same run: what the level's scripts, items and second vehicle add.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchReport.h"
#include "content/GameScenes.h"
#include "level/UiController.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "state/SharedRunValues.h"

namespace {

using namespace offroad;

constexpr float kFrame = 1.f / 60.f;
constexpr int kFrames = 600;  // ten seconds of play

void BM_TestLevelAutodrive(benchmark::State& state) {
  double wallSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    resetRunValues();
    Engine engine;
    registerGameScenes(engine.scenes());
    engine.scenes().loadNow("testLevel");
    engine.frame(kFrame);
    engine.scene().findObjectOfType<UiController>()->okObjective();
    engine.scene().findWithTag("Player")->addComponent<VehicleAIDriver>();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) engine.frame(kFrame);
    wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    engine.scenes().unloadActive();
    state.ResumeTiming();
  }
  state.counters["realtime_factor"] = kFrames * kFrame * static_cast<double>(state.iterations()) / wallSeconds;
}

BENCHMARK(BM_TestLevelAutodrive)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

const bool kRatio = offroad::bench::addRatio("proving ground with the AI and a rival, 600 frames vs the test track",
                                             "BM_TestLevelAutodrive", "BM_TestTrackDriving");

}  // namespace
