#include "level/WheelClearance.h"

#include "level/vehicle/OnScreenSteeringWheel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Screen.h"
#include "platform/ui/UiElement.h"
#include "state/SharedRunValues.h"

namespace offroad {

Rect WheelClearance::wheelSquare(const Screen& screen) {
  // The vehicles place their wheel with its default settings; the same rule gives the same square.
  OnScreenSteeringWheel wheel;
  wheel.setUp(static_cast<float>(screen.width()), static_cast<float>(screen.height()));
  return wheel.steeringWheelTextureRect;
}

void WheelClearance::awake() {
  if (const UiElement* e = gameObject().getComponent<UiElement>()) base_ = placed_ = e->offset;
}

void WheelClearance::lateUpdate() {
  UiElement* e = gameObject().getComponent<UiElement>();
  if (!e) return;
  // Another script placed the element afresh this frame: that is the place to clear.
  if (e->offset.x != placed_.x || e->offset.y != placed_.y) base_ = e->offset;
  e->offset = base_;
  if (runValues().isSteering) {
    const Screen& screen = engine().screen();
    const Rect own = e->screenRect(screen), wheel = wheelSquare(screen);
    const float scale = UiElement::uiScale(screen);
    if (own.overlaps(wheel)) e->offset.x += (wheel.x + wheel.width + gap * scale - own.x) / scale;
  }
  placed_ = e->offset;
}

namespace {
const ClassRegistration<WheelClearance> kRegistration("WheelClearance", [](ClassBuilder<WheelClearance>& c) {
  c.field("gap", &WheelClearance::gap);
});
}  // namespace

}  // namespace offroad
