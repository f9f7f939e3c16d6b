// The headless real-time factor of the proving ground: the AI driving the player's vehicle through one of
// every level item, with the rival driving too, the whole game frame included. Its peer is the test track
// driven at full throttle in the same run: what the level's scripts, items and second vehicle add.
#include <benchmark/benchmark.h>

#include "BenchReport.h"
#include "TimedFrames.h"
#include "content/GameScenes.h"
#include "level/UiController.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace {

using namespace offroad;

constexpr int kFrames = 600;  // ten seconds of play

void BM_TestLevelAutodrive(benchmark::State& state) {
  bench::timeFrames(state, kFrames, [](Engine& engine) {
    registerGameScenes(engine.scenes());
    engine.scenes().loadNow("testLevel");
    engine.frame(bench::kBenchFrame);
    engine.scene().findObjectOfType<UiController>()->okObjective();
    engine.scene().findWithTag("Player")->addComponent<VehicleAIDriver>();
  });
}

BENCHMARK(BM_TestLevelAutodrive)->Unit(benchmark::kMillisecond)->Repetitions(5)->UseRealTime();

const bool kRatio = offroad::bench::addRatio("proving ground with the AI and a rival, 600 frames vs the test track",
                                             "BM_TestLevelAutodrive", "BM_TestTrackDriving");

}  // namespace
