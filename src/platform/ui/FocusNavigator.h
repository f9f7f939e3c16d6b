#pragma once
// Keyboard and gamepad focus over the buttons of whatever screen is showing, found afresh every frame: no
// screen lists its buttons. The buttons that can take the focus are the active, usable buttons on the
// topmost panel that covers the whole screen (a pause or result panel and what is drawn over it), or every
// such button when no panel covers the screen. While the player's vehicle reads the driving keys and no
// panel covers the screen, the focus stays away, so driving never presses the HUD's buttons.
//
//   arrows, D-pad, left stick   move to the nearest button in that direction
//   Tab / Shift+Tab             next / previous button in reading order
//   Return, Space, gamepad A    press the focused button (it clicks when the key is let go)
//
// The focus shows only after a menu key was used, and hides again when a finger or the mouse presses.
// Escape and B are the screens' own back key; only a panel that has a back button (Button::isBackButton)
// among the buttons that can take the focus gets it here: the button is clicked and the key taken out of
// the frame, so the screen beneath does not also go back. While a screen waits for a key to bind
// (Input::keyCapture) the navigator does nothing but swallow the back key.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/math/Vector.h"

namespace offroad {

class Scene;
class Input;
class Screen;
class Button;

class FocusNavigator {
 public:
  /// Moves and presses the focus for this frame's keys; call after touches reached the buttons.
  void process(Scene& scene, Input& input, const Screen& screen);
  /// The focused button, or nullptr (none shown).
  Button* focused() const { return focused_.get(); }
  /// Forgets the focus (a new scene).
  void reset();

  /// The buttons that can take the focus now, in reading order (top to bottom, then left to right).
  static std::vector<Button*> candidates(const Scene& scene, const Screen& screen);
  /// The nearest candidate from `from` in a direction (unit vector in GUI coordinates, y down), or nullptr.
  static Button* nearest(const std::vector<Button*>& candidates, const Screen& screen, const Button& from,
                         Vec2 direction);

 private:
  void setFocus(Button* button);

  Handle<Button> focused_;
  Handle<Button> pressedByKey_;
};

}  // namespace offroad
