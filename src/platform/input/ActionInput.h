#pragma once
// Turns keys (by their place, scancodes) and gamepad controls into the game's input through the player's
// bindings: the driving actions become the axes and keys the game reads, and the menu keys move the focus.
// Knows nothing of SDL, so tests drive it with plain calls.
//
//   steer left/right   "Horizontal" = right - left (-1..1)    throttle/brake  "Vertical" = throttle - brake
//   hand brake         "Jump" (0..1)                          boost           "Fire2" (0..1)
//   engine, lights     keys I and L                           shift up/down   keys E and Q
//   pause              the back key (Escape)
//
// Fixed keys, whatever the bindings: Escape, Return (and keypad Enter), Space, Tab, Left Shift, the arrows,
// F1-F6 and F12 reach the game as themselves; on a gamepad the D-pad and the left stick give the arrows,
// A gives Return and B or Back the back key.
#include <array>
#include <set>

#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"

namespace offroad {

class ActionInput {
 public:
  /// Stick deflection (0..1) below which a stick direction reads 0.
  static constexpr float kDefaultStickDeadZone = 0.15f;
  /// A stick direction counts as pressed (an arrow for the menus, a digital action) past this.
  static constexpr float kPressThreshold = 0.5f;

  explicit ActionInput(Input& input) : input_(input) {}

  void setBindings(const InputBindings& bindings);
  const InputBindings& bindings() const { return bindings_; }
  void setStickDeadZone(float deadZone);

  void key(PhysicalKey key, bool down);
  void padButton(PadControl button, bool down);
  /// A stick axis (-1..1; x right, y down) or trigger (0..1): `negative` is the direction for a value below 0
  /// (leftx-), `positive` the other one; for a trigger both are the trigger.
  void padAxis(PadControl negative, PadControl positive, float value);
  /// Everything held is let go (focus lost, the pad that drove was unplugged).
  void releaseAll();
  /// Lets go of the gamepad's controls only.
  void releasePad();

 private:
  float actionValue(DriveAction action) const;
  void update();
  void setPadValue(PadControl control, float value);
  void fixedKey(KeyCode code, bool down, int source);

  Input& input_;
  InputBindings bindings_ = InputBindings::defaults();
  float deadZone_ = kDefaultStickDeadZone;
  std::set<PhysicalKey> heldKeys_;
  std::array<float, kPadControlCount> pad_{};
  std::array<bool, kDriveActionCount> actionDown_{};
  float lastH_ = 0, lastV_ = 0, lastJump_ = 0, lastFire2_ = 0;
  /// Which sources hold each fixed key (bit 0 keyboard, bit 1 gamepad), so one letting go does not release the other.
  std::array<int, 64> fixedHolders_{};
};

}  // namespace offroad
