#include "ads/BannerClearance.h"

#include <algorithm>

#include "platform/ads/AdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiElement.h"

namespace offroad {

void BannerClearance::awake() {
  if (const UiElement* e = gameObject().getComponent<UiElement>()) ownOffset_ = e->offset;
}

void BannerClearance::lateUpdate() {
  UiElement* e = gameObject().getComponent<UiElement>();
  if (!e) return;
  const Screen& screen = engine().screen();
  e->offset = ownOffset_;
  const Rect own = e->screenRect(screen);
  // The furthest any banner over the element's own place pushes it, screen pixels.
  float push = 0;
  for (const BannerRect& b : engine().ads().bannerRects(screen.width(), screen.height())) {
    const bool covers = b.x < own.x + own.width && own.x < b.x + b.width && b.y < own.y + own.height &&
                        own.y < b.y + b.height;
    if (!covers) continue;
    const float scale = UiElement::uiScale(screen);
    push = std::max(push, sideways ? b.x + b.width + gap * scale - own.x : b.y + b.height + gap * scale - own.y);
  }
  if (push <= 0) return;
  const float reference = push / UiElement::uiScale(screen);
  if (sideways)
    e->offset.x += reference;
  else
    e->offset.y += reference;
}

namespace {
const ClassRegistration<BannerClearance> kRegistration("BannerClearance", [](ClassBuilder<BannerClearance>& c) {
  c.field("sideways", &BannerClearance::sideways);
  c.field("gap", &BannerClearance::gap);
});
}  // namespace

}  // namespace offroad
