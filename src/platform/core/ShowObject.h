#pragma once
// Switching an object that a script field refers to: a field left unset, or whose object has gone, is passed
// over, as every step that needs a missing object does nothing.
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace offroad {

/// Switches the object on or off, when there is one.
inline void show(const Handle<GameObject>& object, bool on) {
  if (GameObject* o = object.get()) o->setActive(on);
}

/// Whether the object is there and shown (itself and all its parents switched on).
inline bool shown(const Handle<GameObject>& object) {
  const GameObject* o = object.get();
  return o && o->activeInHierarchy();
}

}  // namespace offroad
