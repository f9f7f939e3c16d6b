/*
 * Connects a script to its engine and scene. Delayed calls go to the engine's scheduler, removals
 * and copies go to the scene, and routines stay in the script's own list, which resumeRoutines()
 * steps and prunes. The hooks at the end turn changes of state into lifecycle calls, using awoken_
 * and started_ to keep their order.
 */
#include "platform/core/Script.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace offroad {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  // Stored as an absolute game time: at time 10 a wait of 2.5 gives 12.5, and a negative wait
  // counts as 0.
  resumeAt = Engine::current().time().time() + std::max(0.f, w.seconds);
  return {};
}

Script::~Script() = default;

Engine& Script::engine() const { return hasGameObject() ? scene().engine() : Engine::current(); }

void Script::invoke(const std::string& method, float delay) { invokeRepeating(method, delay, 0); }

void Script::invokeRepeating(const std::string& method, float delay, float repeatRate) {
  Engine& e = engine();
  e.scheduler().add(*this, method, e.time().time(), delay, repeatRate);
}

void Script::cancelInvoke(const std::string& method) { engine().scheduler().cancel(*this, method); }

bool Script::isInvoking(const std::string& method) const { return engine().scheduler().has(*this, method); }

void Script::startRoutine(const std::string& name, Routine routine) {
  routines_.push_back({name, std::move(routine), false});
  // Runs at once up to its first wait; it is resumed in later routine phases.
  const size_t index = routines_.size() - 1;
  routines_[index].routine.resume();
  if (hasGameObject()) scene().noteRoutines(*this);
}

void Script::stopRoutine(const std::string& name) {
  // Only marked; resumeRoutines() erases it after its loop, since the caller may be the very
  // routine being stopped.
  for (auto& r : routines_)
    if (r.name == name) r.stopped = true;
}

void Script::stopAllRoutines() {
  for (auto& r : routines_) r.stopped = true;
}

bool Script::isRoutineRunning(const std::string& name) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const NamedRoutine& r) { return r.name == name && !r.stopped && !r.routine.done(); });
}

void Script::resumeRoutines(double now) {
  // Only routines that existed when the phase began; stopped or finished ones are dropped afterwards,
  // never while one of them may be running.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    NamedRoutine& r = routines_[i];
    if (r.stopped || r.routine.done()) continue;
    const double at = r.routine.resumeAt();
    // A negative time resumes in this phase whatever the clock says. The tolerance keeps rounding
    // from costing a wait an extra frame.
    if (at < 0 || at <= now + 1e-6) routines_[i].routine.resume();
  }
  std::erase_if(routines_, [](const NamedRoutine& r) { return r.stopped || r.routine.done(); });
}

void Script::destroy(GameObject& object, float delay) { object.scene().removeObject(object, delay); }

void Script::destroySelf() {
  if (hasGameObject()) scene().removeComponent(*this);
}

GameObject& Script::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation) {
  return scene().instantiate(prefab, position, rotation);
}

void Script::onEnabledChanged(bool nowActive) {
  // A script that has not awoken hears nothing of the switch, so onEnable() can't come before
  // awake().
  if (!awoken_) return;
  if (nowActive) {
    onEnable();
    // Queued only until the script has started; switching it on again later gives onEnable() but
    // no second start().
    if (!started_ && hasGameObject()) scene().queueStart(*this);
  } else {
    onDisable();
  }
}

void Script::onHierarchyActiveChanged(bool active) {
  if (active) {
    if (!awoken_) {
      // During a build the awake is left until the build scope closes.
      if (!scene().isBuilding()) scene().awakeNow(*this);
      return;
    }
    if (enabled()) {
      onEnable();
      if (!started_) scene().queueStart(*this);
    }
  } else {
    if (awoken_ && enabled()) onDisable();
    // Routines end when their object is switched off.
    stopAllRoutines();
  }
}

void Script::onRemoved() {
  if (awoken_) {
    // A script already switched off had its onDisable() then, so it gets only onDestroy().
    if (isActiveAndEnabled()) onDisable();
    onDestroy();
  }
  stopAllRoutines();
}

}  // namespace offroad
