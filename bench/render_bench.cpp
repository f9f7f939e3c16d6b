// Frame time of the windowed game at 1280 x 720 (under Xvfb: Mesa's llvmpipe software renderer), with the
// player's vehicle driven along the scene's course by the AI driver, against the floor every frame stands
// on: the same window only cleared and presented. "race" is the busiest level (its scenery, items, the
// player and two opponents racing). Both are measured in the same run, in alternating
// blocks of frames, so that a busy machine slows both alike. Reported: median and p99 of each, their
// ratios, the share of physics, scripts, rendering and UI, and the resolution scale the automatic mode
// settled on.
//
//   DISPLAY=:99 LIBGL_ALWAYS_SOFTWARE=1 taskset -c 0,1 build/bench/offroad_bench --benchmark_filter=WindowedFrame
//
// WindowedFrame/<scene>/auto draws with the default quality (shadows on, automatic resolution);
// WindowedFrame/<scene>/full at a fixed full resolution, for the renderer's raw cost;
// WindowedFrame/race/passes at a fixed half resolution with every pass of the drawing timed (the mean
// milliseconds of each, `ms_shadows` ...; waiting for the GPU after each pass makes these frames slower);
// WindowedFrame/race/hudOnly the same race at half resolution with its cameras drawing nothing: what the
// HUD, the scaling up and presenting cost before any of the world is drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include <time.h>

#include "app/Autodrive.h"
#include "content/GameScenes.h"
#include "level/UiController.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/FrameTimeStats.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Camera.h"

using namespace offroad;

namespace {

constexpr int kWarmUpFrames = 90;
constexpr int kBlocks = 8;

/// The level with the most in it: the largest land, its scenery and items, and two opponents racing.
constexpr const char* kBusiestLevel = "level10";

std::unique_ptr<Engine> sceneEngine(const std::string& scene) {
  EngineSettings s;
  s.screenWidth = 1280;
  s.screenHeight = 720;
  auto engine = std::make_unique<Engine>(s);
  registerGameScenes(engine->scenes());
  engine->addModule(std::make_unique<AutodriveModule>());
  engine->scenes().loadNow(scene);
  // A level waits behind its objective: start the run, as the player's OK would.
  engine->frame(1.f / 60.f);
  if (UiController* level = engine->scene().findObjectOfType<UiController>()) level->okObjective();
  return engine;
}

// CPU time of the whole process (every thread, the software renderer's included), milliseconds: less
// disturbed than wall time when other programs share the cores.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double elapsedMs(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void runFrames(Engine& engine, int frames, FrameTimeStats* stats) {
  const Renderer* renderer = engine.findModule<Renderer>();
  for (int i = 0; i < frames; ++i) {
    const auto t = std::chrono::steady_clock::now();
    engine.frame(1.f / 60.f);
    if (stats) stats->add(elapsedMs(t), engine.lastFrameTimings(), renderer ? renderer->lastSwapMilliseconds() : 0);
  }
}

void runFloor(Renderer& renderer, int frames, FrameTimeStats* stats) {
  for (int i = 0; i < frames; ++i) {
    const auto t = std::chrono::steady_clock::now();
    renderer.presentClearedFrame();
    if (stats) stats->add(elapsedMs(t), {}, 0);
  }
}

enum class Mode { Automatic, Full, Passes, HudOnly };

void WindowedFrame(benchmark::State& state, const std::string& scene, Mode mode) {
  const bool automatic = mode == Mode::Automatic;
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
    state.SkipWithError("no DISPLAY: start Xvfb (see the file's header)");
    return;
  }
  // A copy of the program away from the build finds no levels and would time an empty window.
  if (DataFolder::path().empty()) {
    state.SkipWithError("no game data beside the program: run it from build/bench or set OFFROAD_DATA_DIR");
    return;
  }
  const int frames = static_cast<int>(state.range(0));

  // The headless peer: the same drive without a window.
  FrameTimeStats headless;
  {
    auto engine = sceneEngine(scene);
    runFrames(*engine, kWarmUpFrames, nullptr);
    runFrames(*engine, frames, &headless);
  }

  auto engine = sceneEngine(scene);
  // A hidden 1280 x 720 window without vsync (the work is measured, not the display's refresh), waiting
  // for the GPU after each part so the split is honest.
  WindowSettings ws;
  ws.width = 1280;
  ws.height = 720;
  ws.vsync = false;
  ws.hidden = true;
  std::string error;
  std::unique_ptr<Renderer> owned = Renderer::create(ws, engine->log(), error);
  if (!owned) {
    state.SkipWithError(error.c_str());
    return;
  }
  Renderer& renderer = *owned;
  renderer.setSynchronousTiming(true);
  renderer.setPassTiming(mode == Mode::Passes);
  RenderQuality quality;
  quality.automaticResolution = automatic;
  if (mode == Mode::Passes || mode == Mode::HudOnly) quality.resolutionScale = quality.minResolutionScale = 0.5f;
  if (mode == Mode::HudOnly) {
    quality.shadows = false;
    for (Camera* camera : engine->scene().findObjectsOfType<Camera>()) {
      camera->cullingMask = 0;
      camera->clearsToSky = false;
    }
  }
  renderer.setQuality(quality);
  engine->addModule(std::move(owned));
  runFloor(renderer, kWarmUpFrames / 3, nullptr);
  runFrames(*engine, kWarmUpFrames, nullptr);
  if (renderer.stats().drawCalls == 0 && mode != Mode::HudOnly) {
    state.SkipWithError((scene + " drew nothing after the warm-up: its figures would be the floor's").c_str());
    return;
  }

  FrameTimeStats windowed, floor;
  double scaleSum = 0, floorCpu = 0, frameCpu = 0, shadowTriangles = 0;
  double passSum[kRenderPassCount] = {};
  int scaled = 0;
  for (auto _ : state) {
    const int block = std::max(frames / kBlocks, 1);
    for (int b = 0; b < kBlocks; ++b) {
      double c = processCpuMs();
      runFloor(renderer, block, &floor);
      floorCpu += processCpuMs() - c;
      // One frame to pick up after the pause, not counted (the world's textures stay warm).
      runFrames(*engine, 1, nullptr);
      c = processCpuMs();
      for (int i = 0; i < block; ++i) {
        runFrames(*engine, 1, &windowed);
        scaleSum += renderer.stats().resolutionScale;
        shadowTriangles += renderer.stats().shadowTriangles;
        for (int p = 0; p < kRenderPassCount; ++p) passSum[p] += renderer.stats().passMs[p];
        ++scaled;
      }
      frameCpu += processCpuMs() - c;
    }
  }

  const FrameTimings parts = windowed.meanParts();
  const double total = parts.total > 0 ? parts.total : 1;
  state.counters["median_ms"] = windowed.percentile(50);
  state.counters["p99_ms"] = windowed.percentile(99);
  state.counters["floor_median_ms"] = floor.percentile(50);
  state.counters["floor_p99_ms"] = floor.percentile(99);
  state.counters["x_floor_median"] = floor.percentile(50) > 0 ? windowed.percentile(50) / floor.percentile(50) : 0;
  state.counters["x_floor_p99"] = floor.percentile(50) > 0 ? windowed.percentile(99) / floor.percentile(50) : 0;
  state.counters["cpu_ms"] = scaled > 0 ? frameCpu / scaled : 0;
  state.counters["floor_cpu_ms"] = floor.count() > 0 ? floorCpu / static_cast<double>(floor.count()) : 0;
  state.counters["scale"] = scaled > 0 ? scaleSum / scaled : 1;
  state.counters["physics_pct"] = 100 * parts.physics / total;
  state.counters["scripts_pct"] = 100 * parts.scripts / total;
  state.counters["render_pct"] = 100 * parts.render / total;
  state.counters["ui_pct"] = 100 * (parts.ui - windowed.meanPresent()) / total;
  state.counters["present_pct"] = 100 * windowed.meanPresent() / total;
  state.counters["headless_median_ms"] = headless.percentile(50);
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.counters["triangles"] = renderer.stats().triangles;
  // The last frame's view for the triangles drawn; the shadow map's over the whole drive, as casters come
  // into its reach and leave it.
  state.counters["shadow_triangles"] = scaled > 0 ? shadowTriangles / scaled : 0;
  if (mode == Mode::Passes && scaled > 0)
    for (int p = 0; p < kRenderPassCount; ++p)
      state.counters[std::string("ms_") + renderPassName(static_cast<RenderPass>(p))] = passSum[p] / scaled;
  state.SetLabel(windowed.summary());
}

}  // namespace

BENCHMARK_CAPTURE(WindowedFrame, race/auto, std::string(kBusiestLevel), Mode::Automatic)
    ->Arg(640)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, race/full, std::string(kBusiestLevel), Mode::Full)
    ->Arg(640)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, race/passes, std::string(kBusiestLevel), Mode::Passes)
    ->Arg(320)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, race/hudOnly, std::string(kBusiestLevel), Mode::HudOnly)
    ->Arg(640)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WindowedFrame, testTrack/auto, std::string("testTrack"), Mode::Automatic)
    ->Arg(640)->Iterations(1)->Unit(benchmark::kMillisecond);
