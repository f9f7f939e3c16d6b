#pragma once
// A small level scene for the level scripts' tests: a level controller (so level complete and failed write
// their log lines), tagged objects with colliders to hand to the scripts' contact handlers, and a clock that
// runs at 0.05 s a frame with game time going.
#include <string>

#include <gtest/gtest.h>

#include "level/UiController.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

namespace offroad::testing {

class LevelScriptFixture : public ::testing::Test {
 protected:
  LevelScriptFixture() { f.frameTime = 0.05f; }

  /// Opens an empty scene of that name with a level controller, runs its first frame and starts game time.
  Scene& open(const std::string& sceneName = "level3") {
    Scene& s = f.load(sceneName, [](Scene& scene) { scene.createObject("LevelController").addComponent<UiController>(); });
    f.frames(1);
    controller = s.findObjectOfType<UiController>();
    f.engine.time().timeScale = 1;
    return s;
  }
  /// An object with a box collider (a trigger unless `solid`) and a tag, far from everything else so that
  /// only the calls a test makes reach the scripts.
  GameObject& tagged(const std::string& name, const std::string& tag, bool solid = false) {
    GameObject& o = f.scene().createObject(name);
    o.tag = tag;
    o.transform().setPosition({1000 + 20.f * static_cast<float>(placed_++), -500, 0});
    o.addComponent<BoxCollider>().setIsTrigger(!solid);
    return o;
  }
  Collider& colliderOf(GameObject& o) { return *o.getComponent<Collider>(); }
  /// The collision a script on another object sees when it runs into `other`.
  static Collision collisionWith(GameObject& other) {
    Collision c;
    c.collider = other.getComponent<Collider>();
    c.gameObject = &other;
    c.rigidbody = other.getComponent<Rigidbody>();
    c.transform = &other.transform();
    return c;
  }
  void seconds(float s) { f.simulate(s); }
  int logCount(const std::string& line) { return f.engine.log().count(line); }
  bool alive(const std::string& name) { return f.scene().find(name, true) != nullptr; }

  SceneFixture f;
  UiController* controller = nullptr;

 private:
  int placed_ = 0;
};

}  // namespace offroad::testing
