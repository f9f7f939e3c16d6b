#pragma once
// A scene object: name, tag, layer, active switch, a transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace offroad {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;

  std::string name;
  /// Engine tag such as "Player" or "MainCamera"; empty for untagged.
  std::string tag;
  /// Layer 0..31, tested by ray-cast masks.
  int layer = 0;

  Scene& scene() const { return *scene_; }
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  /// Itself and all its parents active.
  bool activeInHierarchy() const;
  /// Switches the object on or off; scripts below it get their enable and disable calls.
  void setActive(bool on);
  bool compareTag(const std::string& t) const { return tag == t; }

  /// Adds a component. Its set-up call (awake for scripts) runs at once, or when the current scene build
  /// finishes, so that builder code can fill its fields first.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }

  /// First component of type T (or derived), or nullptr.
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isRemoved()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isRemoved()) out.push_back(t);
    return out;
  }
  /// Depth-first search of this object and its descendants; inactive ones are skipped unless asked for.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
      if (auto* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Whether removal of this object has been asked for (it goes at the end of the frame).
  bool isBeingRemoved() const { return beingRemoved_; }

 private:
  friend class Scene;
  friend class Component;
  friend class Transform;
  void attach(std::unique_ptr<Component> c);
  void propagateActive(bool wasActive);
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children()) child->gameObject().collectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  Transform* transform_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool beingRemoved_ = false;
};

}  // namespace offroad
