/*
 * Multiplies group alphas from the object up to the root, so a single zero hides everything below
 * it.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace offroad {

float effectiveAlpha(const GameObject& object) {
  float a = 1;
  for (const Transform* t = &object.transform(); t; t = t->parent())
    if (auto* g = t->gameObject().getComponent<CanvasGroup>()) a *= g->alpha;
  return a;
}

}  // namespace offroad
