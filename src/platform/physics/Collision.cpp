/*
 * Finds the touched body's object through transform, falling back to gameObject when transform is
 * null.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace offroad {

GameObject* Collision::bodyObject() const {
  if (transform) return &transform->gameObject();
  return gameObject;
}

}  // namespace offroad
