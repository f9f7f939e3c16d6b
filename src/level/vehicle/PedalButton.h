#pragma once
// An on-screen driving button (gas, brake, left, right, hand brake, boost). The Button on the same object
// presses and releases it; its `input` ramps towards 1 while pressed and back to 0 when released, at
// `sensitivity` per second of game time, so a press reaches full input after a third of a second.
#include "platform/core/Script.h"

namespace offroad {

/// What a pedal button does for the vehicle controller (how the controller finds its buttons).
enum class PedalRole { Gas, Brake, Left, Right, Handbrake, Boost };

class PedalButton : public Script {
 public:
  /// 0..1.
  float input = 0;
  /// Ramp speed, input per second.
  float sensitivity = 3;
  bool pressing = false;
  PedalRole role = PedalRole::Gas;
  /// The controller's button kind this belongs to (_mobileControllerType 0 or 1).
  int buttonKind = 0;

  /// The finger went down on the button / lifted (bound to the Button's press and release events).
  void OnPress() { pressing = true; }
  void OnRelease() { pressing = false; }

  void awake() override;
  void update() override;
  /// A button hidden while held never sees its release: hiding lets go of it.
  void onDisable() override;
};

}  // namespace offroad
