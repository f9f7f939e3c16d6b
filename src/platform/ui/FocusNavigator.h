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
// A move key held down (an arrow, Tab, the D-pad or the stick held over) moves again after kRepeatDelay and
// then every kRepeatInterval, as menus do.
//
// The focus shows only after a menu key was used (first on a button that takes the first focus, the screen's
// main action, else on the first in reading order), and hides again when a finger or the mouse presses.
// Escape and B are the screens' own back key; only a panel that has a back button (Button::isBackButton)
// among the buttons that can take the focus gets it here: the button is clicked and the key taken out of
// the frame, so the screen beneath does not also go back. While a screen waits for a key to bind
// (Input::keyCapture) the navigator does nothing but swallow the back key.
#include <optional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/input/Input.h"
#include "platform/math/Vector.h"

namespace offroad {

class Scene;
class Screen;
class Button;

class FocusNavigator {
 public:
  /// Seconds a move key is held before it moves again, then seconds between moves (wall time).
  static constexpr float kRepeatDelay = 0.4f, kRepeatInterval = 0.1f;

  /// Moves and presses the focus for this frame's keys; call after touches reached the buttons. `seconds`
  /// is the frame's unscaled time (a paused game's menus repeat too).
  void process(Scene& scene, Input& input, const Screen& screen, float seconds);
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
  /// The move key that went down this frame, or the held one when its repeat is due; empty if neither.
  std::optional<KeyCode> moveKey(const Input& input, float seconds);

  Handle<Button> focused_;
  Handle<Button> pressedByKey_;
  /// The move key being held and for how long (seconds), and when it moves next.
  std::optional<KeyCode> heldKey_;
  float heldSeconds_ = 0, nextRepeat_ = 0;
};

}  // namespace offroad
