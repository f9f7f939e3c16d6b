// Frame time of the windowed game at 1280 x 720 (under Xvfb on CI: Mesa's llvmpipe software renderer), on the
// test track with the player's vehicle driving down the straight, reported as the median and p99 of the
// frame, the share of physics, scripts, rendering and UI, and the ratio to the same frames run headless
// (the peer, measured in the same run) and to presenting an empty world (sky only) in the same window.
//
//   DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 build/bench/offroad_bench --benchmark_filter=WindowedFrame
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/TestTrack.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameTimeStats.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"

using namespace offroad;

namespace {

constexpr int kWarmUpFrames = 60;

// A world with nothing in it but the sky: what filling, copying and presenting a frame costs by itself.
std::unique_ptr<Engine> emptyWorld() {
  EngineSettings s;
  s.screenWidth = 1280;
  s.screenHeight = 720;
  auto engine = std::make_unique<Engine>(s);
  engine->scenes().registerScene("empty", [](Scene& scene) { scene.createObject("camera").addComponent<Camera>(); });
  engine->scenes().loadNow("empty");
  return engine;
}

std::unique_ptr<Engine> driveOnTestTrack() {
  EngineSettings s;
  s.screenWidth = 1280;
  s.screenHeight = 720;
  auto engine = std::make_unique<Engine>(s);
  registerTestTrack(engine->scenes());
  engine->scenes().loadNow(test_track::kSceneName);
  engine->input().setAxis("Vertical", 1);  // full throttle down the straight
  return engine;
}

// Runs `frames` frames and collects their wall times.
FrameTimeStats run(Engine& engine, int frames) {
  const Renderer* renderer = engine.findModule<Renderer>();
  FrameTimeStats stats;
  for (int i = 0; i < frames; ++i) {
    const auto t = std::chrono::steady_clock::now();
    engine.frame(1.f / 60.f);
    stats.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count(),
              engine.lastFrameTimings(), renderer ? renderer->lastSwapMilliseconds() : 0);
  }
  return stats;
}

// Adds a hidden 1280 x 720 window without vsync (the work is measured, not the display's refresh), waiting
// for the GPU after each part so the split is honest. Empty on success, else why not.
std::string addWindow(Engine& engine) {
  WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.vsync = false;
  ws.hidden = true;
  std::string error;
  std::unique_ptr<Renderer> renderer = Renderer::create(ws, engine.log(), error);
  if (!renderer) return error;
  renderer->setSynchronousTiming(true);
  engine.addModule(std::move(renderer));
  return {};
}

void WindowedFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("no DISPLAY: start Xvfb (see the file's header)");
    return;
  }
  const int frames = static_cast<int>(state.range(0));

  // The peer: the same drive without a window.
  auto headless = driveOnTestTrack();
  run(*headless, kWarmUpFrames);
  const FrameTimeStats peer = run(*headless, frames);
  headless.reset();

  // The second peer: presenting an empty world in the same window size.
  FrameTimeStats empty;
  {
    auto bare = emptyWorld();
    if (const std::string error = addWindow(*bare); !error.empty()) {
      state.SkipWithError(error.c_str());
      return;
    }
    run(*bare, kWarmUpFrames);
    empty = run(*bare, frames);
  }

  auto engine = driveOnTestTrack();
  if (const std::string error = addWindow(*engine); !error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }
  run(*engine, kWarmUpFrames);

  FrameTimeStats windowed;
  for (auto _ : state) windowed = run(*engine, frames);

  const FrameTimings parts = windowed.meanParts();
  const double total = parts.total > 0 ? parts.total : 1;
  state.counters["median_ms"] = windowed.percentile(50);
  state.counters["p99_ms"] = windowed.percentile(99);
  state.counters["physics_pct"] = 100 * parts.physics / total;
  state.counters["scripts_pct"] = 100 * parts.scripts / total;
  state.counters["render_pct"] = 100 * parts.render / total;
  state.counters["ui_pct"] = 100 * (parts.ui - windowed.meanPresent()) / total;
  state.counters["present_pct"] = 100 * windowed.meanPresent() / total;
  state.counters["headless_median_ms"] = peer.percentile(50);
  state.counters["x_headless"] = peer.percentile(50) > 0 ? windowed.percentile(50) / peer.percentile(50) : 0;
  state.counters["empty_median_ms"] = empty.percentile(50);
  state.counters["x_empty_world"] = empty.percentile(50) > 0 ? windowed.percentile(50) / empty.percentile(50) : 0;
  state.SetLabel(windowed.summary());
}

}  // namespace

BENCHMARK(WindowedFrame)->Arg(600)->Iterations(1)->Unit(benchmark::kMillisecond);
