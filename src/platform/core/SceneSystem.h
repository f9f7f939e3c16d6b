#pragma once
// A per-scene engine subsystem (physics world, navigation...). The scene owns it and calls it at its
// moments of the frame; platform/core knows nothing of what it does.
namespace offroad {

class Scene;
class Component;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// One physics step of `dt` seconds, after the scripts' physics steps (simulation, contact events).
  virtual void fixedStep(Scene& /*scene*/, float /*dt*/) {}
  /// End of every frame, after pending removals.
  virtual void endFrame(Scene& /*scene*/) {}
  /// A component of the scene is about to be removed.
  virtual void componentRemoved(Component& /*c*/) {}
  /// The scene has been built and the engine's modules have seen it; its first frame comes next. Work that
  /// needs the whole scene (baking a navigation mesh) belongs here.
  virtual void sceneLoaded(Scene& /*scene*/) {}
};

}  // namespace offroad
