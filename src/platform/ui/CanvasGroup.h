#pragma once
// Fades a UI subtree as a whole.
#include "platform/core/Component.h"

namespace offroad {

class CanvasGroup : public Component {
 public:
  /// 0 invisible .. 1 opaque; multiplies the alpha of everything below.
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

/// Product of the alphas of every canvas group on the object and its parents.
float effectiveAlpha(const class GameObject& object);

}  // namespace offroad
