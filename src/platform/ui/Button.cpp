/*
 * Turns pointer and key input into press, release and click events; pressed_ pairs each release
 * with one accepted press.
 */
#include "platform/ui/Button.h"

namespace offroad {

void Button::pointerDown() {
  if (!interactable || !isActiveAndEnabled() || pressed_) return;
  pressed_ = true;
  onPress.invoke();
}

// pressed_ is cleared before the listeners run, and onClick rechecks the state because an
// onRelease listener may have disabled the button.
void Button::pointerUp(bool inside) {
  if (!pressed_) return;
  pressed_ = false;
  onRelease.invoke();
  if (inside && interactable && isActiveAndEnabled()) onClick.invoke();
}

}  // namespace offroad
