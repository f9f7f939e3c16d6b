#pragma once
// A part attached to a scene object: a transform, a collider, a camera, a behaviour script...
#include "platform/core/Object.h"

namespace offroad {

class GameObject;
class Transform;
class Scene;

class Component : public Object {
 public:
  ~Component() override = default;

  /// The object this component is attached to. Components always live on an object, except plain
  /// scripts that a controller owns itself (see Script::isDetached).
  GameObject& gameObject() const { return *owner_; }
  bool hasGameObject() const { return owner_ != nullptr; }
  Transform& transform() const;
  Scene& scene() const;

  /// Called by the object when the component is attached, before anything else.
  virtual void onAttached() {}
  /// Called when the owning object becomes active or inactive in the hierarchy (after the change).
  virtual void onHierarchyActiveChanged(bool /*active*/) {}
  /// Called once when the component is being removed, before destruction.
  virtual void onRemoved() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;

 public:
  /// Whether the scene already removed this component (its handles read empty).
  bool isRemoved() const { return !isAlive(); }

 protected:
  void markRemoved() { expire(); }
};

/// A component with an enabled switch (cameras, lights, audio sources, scripts).
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

 protected:
  /// Called when the behaviour starts or stops taking part in the frame (enabled and active).
  virtual void onEnabledChanged(bool /*nowActive*/) {}

 private:
  bool enabled_ = true;
};

}  // namespace offroad
