#pragma once
// Helpers for the front-end tests: the game's own screens opened headless, panel states, the back key and a
// count of the clicks a screen played.
#include <stdexcept>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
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
  bool active(const std::string& name) { return object(name).activeInHierarchy(); }
  /// Switched on itself (it may sit in a panel that is closed).
  bool on(const std::string& name) { return object(name).activeSelf(); }
  template <class T>
  T& script() {
    return *f.scene().findObjectOfType<T>(true);
  }
  void backKey() { tap(KeyCode::Escape); }
  void tap(KeyCode key) {
    f.engine.input().keyEvent(key, true);
    f.frames(1);
    f.engine.input().keyEvent(key, false);
    f.frames(1);
  }
  /// Runs frames until `seconds` of game time have passed since the call (fixed 1/60 s frames).
  void seconds(float s) { f.simulate(s); }
  SaveRecord& record() { return f.engine.save(); }
  const std::string& sceneName() { return f.engine.scenes().activeName(); }

  SceneFixture f;
};

/// Engine settings whose ad loads fill as `fill` (one second when delayed).
inline EngineSettings withFillSettings(AdFill fill) {
  EngineSettings s;
  s.ads.fill = fill;
  s.ads.loadSeconds = 1;
  return s;
}

/// Click sounds asked of a player and still sounding (each lasts longer than a frame).
inline int clicksOn(const AudioSource& player) {
  std::vector<VoiceState> voices;
  player.collectVoices(voices);
  int n = 0;
  for (const VoiceState& v : voices) n += v.clip == GameSounds::buttonClick();
  return n;
}

}  // namespace offroad::testing
