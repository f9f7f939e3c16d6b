#include "platform/ui/UiElement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

namespace offroad {

float UiElement::uiScale(const Screen& screen) {
  // The reference screen fits inside the real one: on a screen narrower than 16:9 (4:3, 16:10) the width
  // sets the scale, so a layout made for 1280 reference pixels across is never cut at the sides; the
  // extra height goes to the stretched panels and the space between top and bottom rows.
  const float byHeight = static_cast<float>(screen.height()) / kReferenceHeight;
  const float byWidth = static_cast<float>(screen.width()) / kReferenceWidth;
  return std::max(0.01f, std::min(byHeight, byWidth));
}

Rect UiElement::screenRect(const Screen& screen) const {
  Rect parent{0, 0, static_cast<float>(screen.width()), static_cast<float>(screen.height())};
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (auto* e = p->gameObject().getComponent<UiElement>()) {
      parent = e->screenRect(screen);
      break;
    }
  const float s = uiScale(screen);
  const float w = size.x > 0 ? size.x * s : parent.width;
  const float h = size.y > 0 ? size.y * s : parent.height;
  const float ax = parent.x + parent.width * anchor.x + offset.x * s;
  const float ay = parent.y + parent.height * anchor.y + offset.y * s;
  return {ax - w * pivot.x, ay - h * pivot.y, w, h};
}

}  // namespace offroad
