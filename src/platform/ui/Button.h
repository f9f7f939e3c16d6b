#pragma once
// A UI button: press and release events as the finger goes down and up on it, and a click when it is released
// over the button it went down on.
#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

namespace offroad {

class Button : public Behaviour {
 public:
  UiEvent onClick;
  UiEvent onPress;
  UiEvent onRelease;
  bool interactable = true;
  /// The back key (Escape, B) clicks this button while it can take the focus (a panel's BACK).
  bool isBackButton = false;
  /// The first menu key puts the focus here (the screen's main action) instead of on the first button in
  /// reading order; the first such button of those that can take the focus wins.
  bool takesFirstFocus = false;

  bool isPressed() const { return pressed_; }
  /// Holds the keyboard and gamepad focus (drawn with a ring); set by the focus navigator.
  bool isFocused() const { return focused_; }
  void setFocused(bool on) { focused_ = on; }
  /// A finger went down on the button.
  void pointerDown();
  /// The finger lifted; `inside` tells whether it was still over the button (then it clicks).
  void pointerUp(bool inside);

 private:
  bool pressed_ = false;
  bool focused_ = false;
};

}  // namespace offroad
