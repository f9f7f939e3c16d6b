#pragma once
// The engine: services and the frame loop. Frame order:
//   input -> pending scene load -> start of new scripts -> physics steps (each: physics steps of scripts,
//   simulation, contact and trigger events) -> start of scripts made during physics -> frame steps ->
//   due delayed calls and timed routines -> late frame steps -> rendering -> GUI pass ->
//   end of frame (pending removals, saved record commit, audio update)
// One engine runs at a time; scripts reach it through Engine::current().
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"
#include "platform/core/Application.h"
#include "platform/core/DebugDraw.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/settings/SettingsStore.h"

namespace offroad {

class SaveRecord;
class AdNetwork;
class RewardedVideoService;
class Gui;
class EngineModule;

struct EngineSettings {
  /// No window, GPU or sound device; the frame loop runs at a fixed frame time.
  bool headless = true;
  uint64_t seed = 1;
  /// Saved record file; empty keeps it in memory (see also Engine::openSave).
  std::string savePath;
  AdSettings ads;
  int screenWidth = 1280;
  int screenHeight = 720;
};

/// Wall time spent in each part of the last frame, milliseconds (for --stats and the benchmarks).
struct FrameTimings {
  double physics = 0, scripts = 0, render = 0, ui = 0, total = 0;
};

class Engine {
 public:
  explicit Engine(const EngineSettings& settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine being run. Asserts when there is none.
  static Engine& current();
  static bool hasCurrent();

  const EngineSettings& settings() const { return settings_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  Application& app() { return app_; }
  Log& log() { return log_; }
  /// The player's settings (defaults, in memory, until the program loads the settings file).
  SettingsStore& userSettings() { return userSettings_; }
  Random& random() { return random_; }
  SceneManager& scenes() { return scenes_; }
  Scheduler& scheduler() { return scheduler_; }
  SaveRecord& save() { return *save_; }
  /// Replaces the saved record with the one at `path` (empty: in memory). For the program, which checks its
  /// command line before it opens the player's record; call it before the first scene loads.
  void openSave(const std::string& path);
  AdNetwork& ads() { return *ads_; }
  RewardedVideoService& videos() { return *videos_; }
  Gui& gui() { return *gui_; }
  /// This frame's debug lines; cleared at the start of every frame, before the physics steps.
  DebugDraw& debugDraw() { return debugDraw_; }
  /// A full-screen ad or rewarded video is on screen; while it is, touches do not reach the game's buttons.
  bool fullScreenAdShowing() const;
  /// The running scene; asserts when none is loaded.
  Scene& scene();

  /// Runs one whole frame that took `realSeconds` of wall time (capped at Time::kMaximumDeltaTime).
  void frame(float realSeconds);
  /// Adds a module the frame loop drives (renderer, audio). The engine owns it.
  EngineModule& addModule(std::unique_ptr<EngineModule> module);
  template <class M>
  M* findModule() const {
    for (const auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }
  const FrameTimings& lastFrameTimings() const { return timings_; }

 private:
  friend class SceneManager;
  void notifySceneLoaded();

  EngineSettings settings_;
  Log log_;
  SettingsStore userSettings_;
  Time time_;
  Input input_;
  Screen screen_;
  Application app_;
  Random random_;
  Scheduler scheduler_;
  DebugDraw debugDraw_;
  std::unique_ptr<SaveRecord> save_;
  std::unique_ptr<AdNetwork> ads_;
  std::unique_ptr<RewardedVideoService> videos_;
  std::unique_ptr<Gui> gui_;
  std::vector<std::unique_ptr<EngineModule>> modules_;
  SceneManager scenes_;
  FrameTimings timings_;
  Engine* previous_ = nullptr;
};

}  // namespace offroad
