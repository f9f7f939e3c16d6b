#pragma once
// Behaviour scripts: the game's code. The engine calls their lifecycle methods at fixed moments of the
// frame (see Engine.h for the order). Each script class registers its name, callable methods and
// inspectable fields in the class registry (Registry.h).
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector.h"

namespace offroad {

class Collider;
struct Collision;
class Engine;
struct Prefab;

class Script : public Behaviour {
 public:
  ~Script() override;

  // Lifecycle, in the order the engine calls them.
  /// Once, when the script is created (after a scene build has filled its fields).
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  /// Once, before the script's first frame step.
  virtual void start() {}
  /// Every physics step (fixed step, game time).
  virtual void fixedUpdate() {}
  /// Every frame.
  virtual void update() {}
  /// Every frame, after all frame steps, delayed calls and routines.
  virtual void lateUpdate() {}
  /// Every frame, in the GUI pass.
  virtual void onGui() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onCollisionStay(const Collision& /*collision*/) {}
  virtual void onCollisionExit(const Collision& /*collision*/) {}
  /// Once, when the script or its object is removed (also when its scene is unloaded).
  virtual void onDestroy() {}

  /// The engine that runs this script.
  Engine& engine() const;
  /// A plain script owned by a controller rather than attached to a scene object (no lifecycle calls).
  bool isDetached() const { return !hasGameObject(); }
  bool hasStarted() const { return started_; }

  // Delayed calls: a method registered for this script's class, called by name after `delay` seconds of game
  // time. They belong to the script and never fire once it is gone.
  void invoke(const std::string& method, float delay);
  void invokeRepeating(const std::string& method, float delay, float repeatRate);
  void cancelInvoke(const std::string& method = {});
  bool isInvoking(const std::string& method) const;

  // Timed routines, started and stopped by name.
  void startRoutine(const std::string& name, Routine routine);
  /// Stops every running routine of this script with that name.
  void stopRoutine(const std::string& name);
  void stopAllRoutines();
  bool isRoutineRunning(const std::string& name) const;

  /// Removes an object after `delay` seconds of game time (at the end of the frame it falls due in).
  void destroy(GameObject& object, float delay = 0);
  /// Removes this script only.
  void destroySelf();
  /// Builds a copy of a template at a position with no rotation (the way effects are made).
  GameObject& instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation = Quat::identity());

 private:
  friend class Scene;
  friend class Scheduler;
  friend class GameObject;
  struct NamedRoutine {
    std::string name;
    Routine routine;
    bool stopped = false;
  };
  void resumeRoutines(double now);
  bool hasRoutines() const { return !routines_.empty(); }
  void onEnabledChanged(bool nowActive) override;
  void onHierarchyActiveChanged(bool active) override;
  void onRemoved() override;

  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  std::vector<NamedRoutine> routines_;
};

}  // namespace offroad
