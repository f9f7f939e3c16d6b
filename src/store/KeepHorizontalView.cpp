/*
 * Recomputes the camera's vertical field of view from the current screen size on every late
 * update, so a change of window shape is followed without any event.
 */
#include "store/KeepHorizontalView.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/Camera.h"

namespace offroad {

float KeepHorizontalView::forAspect(float fieldOfView16x9, float aspect) {
  constexpr float kWide = 16.f / 9.f;
  // Written as a negation so that a NaN aspect also returns here; zero and negative ones never
  // reach the division.
  if (!(aspect > 0) || aspect >= kWide) return fieldOfView16x9;
  // Width seen grows with tan(half angle) times aspect, so the tangent is scaled, not the angle.
  // For 40 degrees at 4:3, 0.364 * 1.333 = 0.485, which gives about 51.8 degrees.
  const float halfTan = std::tan(fieldOfView16x9 * 0.5f * kDegToRad) * kWide / aspect;
  return 2 * std::atan(halfTan) * kRadToDeg;
}

void KeepHorizontalView::lateUpdate() {
  const Screen& screen = engine().screen();
  if (screen.height() <= 0) return;
  if (Camera* camera = gameObject().getComponent<Camera>())
    camera->fieldOfView =
        forAspect(fieldOfView16x9, static_cast<float>(screen.width()) / static_cast<float>(screen.height()));
}

namespace {
const ClassRegistration<KeepHorizontalView> kRegistration("KeepHorizontalView", [](ClassBuilder<KeepHorizontalView>& c) {
  c.field("fieldOfView16x9", &KeepHorizontalView::fieldOfView16x9);
});
}  // namespace

}  // namespace offroad
