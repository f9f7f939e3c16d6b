#pragma once
// The game's own scenes opened headless: the game's scene list registered on a scene fixture, a scene loaded
// and its first frame run, objects and scripts found by name and type (a missing one fails the test), key
// taps and the saved record.
#include <stdexcept>
#include <string>

#include "content/GameScenes.h"
#include "level/UiController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "support/SceneFixture.h"

namespace offroad::testing {

/// A fixture with the game's scene list registered.
class GameScreens {
 public:
  explicit GameScreens(const EngineSettings& settings = {}) : f(settings) {
    registerGameScenes(f.engine.scenes());
  }
  /// Loads a game scene now and runs its first frame (its scripts have started).
  Scene& open(const std::string& name) {
    f.engine.scenes().loadNow(name);
    f.frames(1);
    return f.scene();
  }
  /// The object of that name (also inactive), asserting it exists.
  GameObject& object(const std::string& name) {
    GameObject* o = f.scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  /// Opens a level and dismisses its objective panel: the run has started.
  UiController& startLevel(const std::string& name) {
    open(name);
    UiController& c = script<UiController>();
    c.okObjective();
    return c;
  }
  /// Where the UI element of that name stands on the screen now, in GUI pixels.
  Rect rect(const std::string& name) { return object(name).getComponent<UiElement>()->screenRect(f.engine.screen()); }
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  /// Switched on itself (it may sit in a panel that is closed).
  bool on(const std::string& name) { return object(name).activeSelf(); }
  template <class T>
  T& script() {
    return *f.scene().findObjectOfType<T>(true);
  }
  /// The text of the label of that name, asserting it exists.
  std::string text(const std::string& name) {
    const Text* t = object(name).getComponent<Text>();
    if (!t) throw std::runtime_error(name + " has no text");
    return t->text;
  }
  void backKey() { tap(KeyCode::Escape); }
  void tap(KeyCode key) { f.tap(key); }
  /// Runs frames until `seconds` of game time have passed since the call (fixed 1/60 s frames).
  void seconds(float s) { f.simulate(s); }
  SaveRecord& record() { return f.engine.save(); }
  const std::string& sceneName() { return f.engine.scenes().activeName(); }

  SceneFixture f;
};

}  // namespace offroad::testing
