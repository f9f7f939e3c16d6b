/*
 * Holds an object's components and passes changes of its active state down the tree. A component
 * hears of a change only when the combined state of its object and all parents really flips.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"
#include "platform/core/Script.h"

namespace offroad {

GameObject::GameObject(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(&scene) {
  auto t = std::make_unique<Transform>();
  transform_ = t.get();
  // The transform is owned and stored by hand, so it skips the onAttached and registration steps
  // of attach().
  t->owner_ = this;
  components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = on;
  propagateActive(wasActive);
}

void GameObject::propagateActive(bool wasActive) {
  const bool nowActive = activeInHierarchy();
  if (wasActive == nowActive) return;
  // Children follow first when switching off, after when switching on, as their parents' state dictates.
  auto notifySelf = [&] {
    // Indexing with a fresh size check keeps the loop valid if a hook adds a component.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (!c->isRemoved()) c->onHierarchyActiveChanged(nowActive);
    }
  };
  if (nowActive) notifySelf();
  // A copy, so hooks may reparent children during the walk.
  const auto children = transform_->children();
  for (Transform* child : children) {
    GameObject& o = child->gameObject();
    // A child switched off itself is inactive before and after, so its whole branch is skipped.
    if (o.activeSelf_) o.propagateActive(wasActive);
  }
  if (!nowActive) notifySelf();
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  ref.owner_ = this;
  components_.push_back(std::move(c));
  ref.onAttached();
  scene_->registerComponent(ref);
}

}  // namespace offroad
