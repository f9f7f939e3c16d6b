/*
 * Passes scene and transform lookups on to the owning object, and reports a switch only when it
 * changes whether the behaviour takes part.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace offroad {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  const bool wasActive = isActiveAndEnabled();
  enabled_ = on;
  const bool nowActive = isActiveAndEnabled();
  // On an inactive object both readings are false, so no hook is called.
  if (wasActive != nowActive) onEnabledChanged(nowActive);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && hasGameObject() && !isRemoved() && gameObject().activeInHierarchy();
}

}  // namespace offroad
