/*
 * Builds the services and drives them through one frame at a time, with modules called in the
 * order they were added. The pointer behind current() is switched to this engine for the length of
 * frame() and put back afterwards, so one engine can run a frame inside another's. The input
 * module is added by the constructor and therefore comes before the renderer or audio.
 */
#include "platform/core/Engine.h"

#include <cassert>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Scene.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Gui.h"
#include "platform/ui/UiEventSystem.h"

namespace offroad {

namespace {
Engine* gCurrent = nullptr;

double millisecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
}

// Touches reach buttons right after the scene's new scripts have started, before the physics and frame steps.
// The keyboard and gamepad focus moves right after, so a touch and a key in one frame both count.
class UiInputModule final : public EngineModule {
 public:
  UiEventSystem events;
  FocusNavigator focus;
};
}  // namespace

Engine::Engine(const EngineSettings& settings)
    : settings_(settings), app_(log_), random_(settings.seed), scenes_(*this) {
  // The engine that was current is remembered so that the destructor can hand the role back.
  previous_ = gCurrent;
  gCurrent = this;
  screen_.setSize(settings.screenWidth, settings.screenHeight);
  save_ = std::make_unique<SaveRecord>(settings.savePath, log_);
  ads_ = std::make_unique<AdNetwork>(log_, settings.ads);
  videos_ = std::make_unique<RewardedVideoService>(log_, settings.ads);
  gui_ = std::make_unique<Gui>();
  addModule(std::make_unique<UiInputModule>());
}

Engine::~Engine() {
  // The scene goes first, while the services its scripts may call still exist. The flush follows,
  // so that the record is written after the last script has gone.
  scenes_.unloadActive();
  if (save_) save_->flush();
  modules_.clear();
  if (gCurrent == this) gCurrent = previous_;
}

void Engine::openSave(const std::string& path) {
  assert(!scenes_.active() && "the record is opened before the first scene loads");
  // The old record is destroyed before the new one is opened, so two records never hold the same
  // path at once.
  save_.reset();
  save_ = std::make_unique<SaveRecord>(path, log_);
}

Engine& Engine::current() {
  assert(gCurrent && "no engine is running");
  return *gCurrent;
}

bool Engine::hasCurrent() { return gCurrent != nullptr; }

bool Engine::fullScreenAdShowing() const { return ads_->fullScreenAd().has_value() || videos_->isShowing(); }

Scene& Engine::scene() {
  assert(scenes_.active() && "no scene is loaded");
  return *scenes_.active();
}

EngineModule& Engine::addModule(std::unique_ptr<EngineModule> module) {
  modules_.push_back(std::move(module));
  return *modules_.back();
}

void Engine::notifySceneLoaded() {
  if (auto* ui = findModule<UiInputModule>()) {
    // This module outlives scenes, so its state is cleared before any module hears of the new one.
    ui->events.reset();
    ui->focus.reset();
  }
  for (auto& m : modules_) m->sceneLoaded(*this);
}

void Engine::frame(float realSeconds) {
  Engine* outer = gCurrent;
  gCurrent = this;
  const auto frameStart = std::chrono::steady_clock::now();
  timings_ = {};

  // Input, then the clock, so every step of the frame sees this frame's input and time.
  input_.beginFrame();
  const int physicsSteps = time_.beginFrame(realSeconds);
  debugDraw_.beginFrame(physicsSteps > 0);
  ads_->update(time_.unscaledTime());
  videos_->update(time_.unscaledTime());

  // A requested load happens before the scene pointer is taken, so the whole frame works on the
  // new scene.
  scenes_.applyPendingLoad();
  Scene* scene = scenes_.active();
  if (scene) {
    auto t = std::chrono::steady_clock::now();
    scene->runPendingStarts();
    // A full-screen ad or video covers the game: touches go to it, not to the buttons beneath.
    if (auto* ui = findModule<UiInputModule>(); ui && !fullScreenAdShowing()) {
      ui->events.process(*scene, input_, screen_);
      ui->focus.process(*scene, input_, screen_, time_.unscaledDeltaTime());
    }
    timings_.scripts += millisecondsSince(t);

    t = std::chrono::steady_clock::now();
    // Zero steps is normal in a short frame, and several may run in a long one. The loop stops
    // early if a step changes the active scene.
    for (int i = 0; i < physicsSteps && scenes_.active() == scene; ++i) {
      time_.setInFixedStep(true);
      debugDraw_.setInPhysicsStep(true);
      scene->fixedStep(time_.fixedDeltaTime);
      debugDraw_.setInPhysicsStep(false);
      time_.setInFixedStep(false);
    }
    timings_.physics += millisecondsSince(t);

    t = std::chrono::steady_clock::now();
    // Scripts created during the physics steps get their start before their first update.
    scene->runPendingStarts();
    scene->update();
    // At time scale 0 delayed calls and routines wait, while update and lateUpdate still run.
    if (time_.timeScale > 0) {
      scheduler_.runDue(time_.time());
      scene->runRoutines(time_.time());
    }
    scene->lateUpdate();
    timings_.scripts += millisecondsSince(t);
  }

  auto t = std::chrono::steady_clock::now();
  // Modules are called even when no scene is loaded.
  for (auto& m : modules_) m->render(*this);
  timings_.render += millisecondsSince(t);

  t = std::chrono::steady_clock::now();
  // The GUI frame opens before the scene records into it, and modules present only once that
  // recording is done.
  gui_->beginFrame(input_, screen_);
  if (scene) scene->gui();
  for (auto& m : modules_) m->present(*this);
  timings_.ui += millisecondsSince(t);

  // The scene finishes before the record does, so a value saved during removals belongs to this
  // frame.
  if (scene) scene->endFrame(time_.time());
  save_->endFrame();
  for (auto& m : modules_) m->endFrame(*this);
  timings_.total = millisecondsSince(frameStart);
  gCurrent = outer;
}

}  // namespace offroad
