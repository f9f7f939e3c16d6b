/*
 * Turns the Button's press and release events into a gradual value: the events only flip pressing,
 * and update moves input towards the matching end each frame.
 */
#include "level/vehicle/PedalButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Button.h"

namespace offroad {

namespace {
const ClassRegistration<PedalButton> kRegistration("PedalButton", [](auto& c) {
  c.method("OnPress", &PedalButton::OnPress);
  c.method("OnRelease", &PedalButton::OnRelease);
  c.field("input", &PedalButton::input);
  c.field("sensitivity", &PedalButton::sensitivity);
  c.field("pressing", &PedalButton::pressing);
  c.field("buttonKind", &PedalButton::buttonKind);
  c.template readOnly<int>("role", [](const PedalButton& b) { return static_cast<int>(b.role); });
});
}  // namespace

void PedalButton::awake() {
  if (auto* button = gameObject().getComponent<Button>()) {
    button->onPress.add(*this, [this] { OnPress(); });
    button->onRelease.add(*this, [this] { OnRelease(); });
  }
}

// Clearing input as well as pressing makes a button shown again start from 0 instead of ramping
// down from its old value.
void PedalButton::onDisable() {
  pressing = false;
  input = 0;
}

void PedalButton::update() {
  // With sensitivity 3 and a 0.02 s frame the step is 0.06.
  input = clamp01(moveTowards(input, pressing ? 1.f : 0.f, sensitivity * engine().time().deltaTime()));
}

}  // namespace offroad
