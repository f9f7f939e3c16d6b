#pragma once
// Runs a parsed scenario script against a running engine. The loop that owns the engine (headless or
// windowed) asks before every frame: beforeFrame() performs the commands that act between frames (`call`,
// `expect`, `save`...) and feeds the input of the next frame; it returns false once the script has ended.
// Time advances only in `wait`/`frames` and in input commands, which take the frames they need.
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "app/ScenarioScript.h"

namespace offroad {

class Engine;
class Script;
class GameObject;

class ScenarioRunner {
 public:
  ScenarioRunner(Engine& engine, ScenarioScript script, std::ostream& out, int framesPerSecond);

  bool beforeFrame();
  /// Failed expectations so far.
  int failures() const { return failures_; }
  /// The script ran to its end (or the game quit); false while it runs and when the run was cut short.
  bool ended() const { return ended_; }
  /// The run's exit code as far as the script goes: 1 when any expectation failed, else 0.
  int exitCode() const { return failures_ > 0 ? 1 : 0; }

  /// Writes a screenshot; set by the window. Without it, `screenshot` says it needs a window.
  std::function<bool(const std::string& path, std::string& error)> screenshot;

 private:
  void execute(const ScenarioCommand& c);
  void fail(const ScenarioCommand& c, const std::string& what, const std::string& got);
  GameObject* activeObject(const std::string& name) const;
  Script* firstScriptOf(const std::string& cls) const;
  /// Queues a touch on a UI button (down, and up `holdFrames` later when above 0); false if it can't be pressed.
  bool pressButton(const ScenarioCommand& c, bool down, bool up, long holdFrames);
  long framesFor(double seconds) const;

  /// Input fed before a frame (`act`, may be empty), then `frames` frames run before the next step.
  struct FrameStep {
    std::function<void()> act;
    long frames = 1;
  };

  Engine& engine_;
  ScenarioScript script_;
  std::ostream& out_;
  int fps_;
  size_t next_ = 0;
  std::deque<FrameStep> frameSteps_;
  long waitFrames_ = 0;
  /// The `wait until` command being waited on (its condition is tested before every frame), or null.
  const ScenarioCommand* until_ = nullptr;
  long untilFramesLeft_ = 0;
  bool quit_ = false;
  bool ended_ = false;
  bool firstFrame_ = true;
  int failures_ = 0;
  size_t logStart_ = 0;
};

}  // namespace offroad
