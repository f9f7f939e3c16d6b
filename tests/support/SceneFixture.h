#pragma once
// A headless engine with one scene built in code, stepped at a fixed frame time. The saved record is in memory.
#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "state/SharedRunValues.h"

namespace offroad::testing {

class SceneFixture {
 public:
  explicit SceneFixture(EngineSettings settings = {}) : engine(withDefaults(settings)) { resetRunValues(); }

  /// Registers a scene under `name` and loads it now (awake has run; start runs in the first frame).
  Scene& load(const std::string& name, const std::function<void(Scene&)>& build) {
    if (!engine.scenes().hasScene(name)) engine.scenes().registerScene(name, build);
    engine.scenes().loadNow(name);
    return engine.scene();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(frameTime);
  }
  /// Runs frames for `seconds` of wall time.
  void simulate(float seconds) { frames(static_cast<int>(seconds / frameTime + 0.5f)); }
  /// Runs frames until `done` holds or `limit` seconds pass; returns the seconds it took, or -1.
  float until(const std::function<bool()>& done, float limit) {
    for (float t = 0; t <= limit; t += frameTime) {
      if (done()) return t;
      frames(1);
    }
    return -1;
  }
  /// Presses `key` for one frame and releases it in the next, as a key tap does.
  void tap(KeyCode key) {
    engine.input().keyEvent(key, true);
    frames(1);
    engine.input().keyEvent(key, false);
    frames(1);
  }
  Scene& scene() { return engine.scene(); }
  Log& log() { return engine.log(); }

  float frameTime = 1.f / 60.f;
  Engine engine;

 private:
  static EngineSettings withDefaults(EngineSettings s) {
    s.headless = true;
    return s;
  }
};

}  // namespace offroad::testing
