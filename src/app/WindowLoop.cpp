/*
 * Opens the window, connects the engine to SDL and runs frames until something asks to stop. Each
 * turn applies the settings, passes on the window's size and events, lets a script act, runs the
 * engine's frame, then waits for the frame cap and measures the time. That measured time is the
 * length of the next frame unless a script is running, which gets a fixed step instead. The
 * window's placement is stored after the loop.
 */
#include "app/WindowLoop.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <thread>

#include "app/PlayerFolders.h"
#include "app/ScenarioRunner.h"
#include "app/ScreenshotKey.h"
#include "app/SettingsApplier.h"
#include "platform/core/Engine.h"
#include "platform/render/FrameTimeStats.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlInput.h"

namespace offroad {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

bool minimised(SDL_Window* window) {
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
}

// Remembers the windowed size and the fullscreen state for the next start.
void rememberWindow(Engine& engine, Renderer& renderer) {
  int w = 0, h = 0;
  renderer.window().windowSize(w, h);
  const bool full = renderer.window().isFullscreen();
  const WindowPlacement& now = engine.userSettings().values().window;
  WindowPlacement next = now;
  next.fullscreen = full;
  // A fullscreen size never replaces the windowed one, and neither does a tiny window: at 159 by
  // 120 the earlier size is kept.
  if (!full && w >= 160 && h >= 120) {
    next.width = w;
    next.height = h;
  }
  if (!(next == now)) engine.userSettings().edit().window = next;
}

}  // namespace

int runWindowed(Engine& engine, const WindowOptions& o) {
  WindowSettings ws;
  ws.width = o.width;
  ws.height = o.height;
  ws.fullscreen = o.fullscreen;
  ws.vsync = o.vsync;
  ws.hidden = o.hidden;
  std::string error;
  std::unique_ptr<Renderer> owned = Renderer::create(ws, engine.log(), error);
  if (!owned) {
    std::cerr << "offroad: cannot open the game window: " << error << "\n"
              << "offroad: run with --headless to play without a window\n";
    return 2;
  }
  Renderer& renderer = *owned;
  renderer.setSynchronousTiming(o.stats);
  // Ownership moves to the engine, but the object stays where it is, so the reference taken above
  // remains valid.
  engine.addModule(std::move(owned));
  renderer.syncScreen(engine.screen());
  engine.app().urlOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
  engine.app().clipboardWriter = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
  if (o.runner)
    o.runner->screenshot = [&renderer](const std::string& path, std::string& err) {
      return renderer.screenshot(path, &err);
    };
  setKeyLabelProvider(&SdlInput::layoutKeyName);
  SdlGamepads::addMappingsFile(PlayerFolders::gamepadMappingsFile(), engine.log());
  if (o.windowOpened) o.windowOpened();

  SdlInput input(engine.input());
  SettingsApplier settings(engine, renderer, input);
  int frameCap = o.frameCap;
  FrameTimeStats stats;
  // 50 fps gives 0.02 s; zero or less falls back to 1/60 s. It also serves as the length of the
  // first frame, before anything has been measured.
  const float fixedStep = o.fps > 0 ? 1.f / static_cast<float>(o.fps) : 1.f / 60.f;
  Clock::time_point last = Clock::now();
  float realSeconds = fixedStep;
  bool running = true;
  long frames = 0;
  while (running && !engine.app().quitRequested() && (o.maxFrames < 0 || frames < o.maxFrames)) {
    settings.apply(frameCap);
    int ww = 0, wh = 0, pw = 0, ph = 0;
    renderer.window().windowSize(ww, wh);
    renderer.window().drawableSize(pw, ph);
    input.setWindowSize(ww, wh, pw, ph);
    // Drawable pixels per window unit: 2560 over 1280 gives 2. A width of zero gives 1 instead of
    // a division by zero.
    engine.screen().setDpiScale(ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.f);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      input.handle(e);
    }
    if (!running) break;
    // Minimised, the game stands still: no frame runs (a scenario script waits too), and the time away
    // does not count as one long frame afterwards.
    if (minimised(renderer.window().sdlWindow()) && !o.runner) {
      // The null event leaves whatever arrives in the queue for the polling loop above, and the
      // 100 ms limit keeps this loop from spinning.
      SDL_WaitEventTimeout(nullptr, 100);
      last = Clock::now();
      continue;
    }
    // Called ahead of the engine's frame, so what the script does counts in that same frame; false
    // ends the loop.
    if (o.runner && !o.runner->beforeFrame()) break;

    if (engine.screen().sleepTimeout == Screen::kNeverSleep) SDL_DisableScreenSaver();
    else SDL_EnableScreenSaver();

    engine.frame(o.runner ? fixedStep : realSeconds);
    ++frames;
    input.playRumble();
    ScreenshotKey::afterFrame(engine, renderer);

    if (frameCap > 0) {
      // Counted from the end of the previous turn: a cap of 50 is due 20 ms later. A frame that
      // took longer does not wait.
      const auto due = last + std::chrono::microseconds(1000000 / frameCap);
      std::this_thread::sleep_until(due);
    }
    // Read after the wait, so the next frame's length includes the time slept.
    const Clock::time_point now = Clock::now();
    const double ms = millisecondsBetween(last, now);
    last = now;
    realSeconds = static_cast<float>(ms / 1000.0);
    stats.add(ms, engine.lastFrameTimings(), renderer.lastSwapMilliseconds());
  }
  rememberWindow(engine, renderer);
  if (o.stats) std::cout << "offroad: " << stats.summary() << "\n";
  return 0;
}

}  // namespace offroad
