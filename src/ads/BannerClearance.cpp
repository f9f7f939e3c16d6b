/*
 * Each frame puts the element back at the offset it had on waking, measures it there and adds the
 * largest push that clears the overlapping banners, so nothing carries over between frames.
 */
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
  // Must come before screenRect: measured where it was pushed to, the element would overlap
  // nothing and jump back every other frame.
  e->offset = ownOffset_;
  const Rect own = e->screenRect(screen);
  // The furthest any banner over the element's own place pushes it, screen pixels.
  const float scale = UiElement::uiScale(screen);
  float push = 0;
  for (const BannerRect& b : engine().ads().bannerRects(screen.width(), screen.height())) {
    if (!own.overlaps({b.x, b.y, b.width, b.height})) continue;
    // With scale 2, gap 12, own.x 20 and a banner ending at pixel 320, push is 320 + 24 - 20 = 324
    // pixels, or 162 reference pixels.
    push = std::max(push, sideways ? b.x + b.width + gap * scale - own.x : b.y + b.height + gap * scale - own.y);
  }
  if (push <= 0) return;
  const float reference = push / scale;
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
