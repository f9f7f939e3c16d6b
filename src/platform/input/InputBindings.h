#pragma once
// Which keys and gamepad controls drive which of the game's driving actions. The player changes them on the
// settings screen; they are kept in the settings file. Menu keys are not bound here: arrows, Tab, Return,
// Space and Escape (and the D-pad, A and B) always move and press the focus and go back.
#include <array>
#include <string>
#include <vector>

#include "platform/input/PadControl.h"
#include "platform/input/PhysicalKey.h"

namespace offroad {

enum class DriveAction {
  SteerLeft, SteerRight, Throttle, Brake, HandBrake, Boost, EngineStartStop, HeadLights, ShiftUp, ShiftDown,
  Pause,
  Count
};
constexpr int kDriveActionCount = static_cast<int>(DriveAction::Count);

/// Stored name: "steerLeft", "throttle", "engineStartStop"...
const char* driveActionName(DriveAction action);
/// What the settings screen shows: "Steer left", "Throttle"...
const char* driveActionLabel(DriveAction action);

struct ActionBinding {
  /// Up to kMaximumKeys keys; any of them drives the action.
  std::vector<PhysicalKey> keys;
  /// Up to kMaximumKeys gamepad controls.
  std::vector<PadControl> pad;
  bool operator==(const ActionBinding&) const = default;
};

struct BindingConflict {
  DriveAction first, second;
  /// The key or control both use, as the player reads it.
  std::string what;
};

struct InputBindings {
  static constexpr size_t kMaximumKeys = 2;

  std::array<ActionBinding, kDriveActionCount> actions;

  static InputBindings defaults();
  ActionBinding& operator[](DriveAction a) { return actions[static_cast<size_t>(a)]; }
  const ActionBinding& operator[](DriveAction a) const { return actions[static_cast<size_t>(a)]; }
  /// Every pair of actions that share a key or control (each pair once, in action order).
  std::vector<BindingConflict> conflicts() const;
  /// Binds `key` as the action's only key... or adds it as a second one when `asSecond`.
  void bindKey(DriveAction action, PhysicalKey key, bool asSecond = false);
  void bindPad(DriveAction action, PadControl control, bool asSecond = false);
  bool operator==(const InputBindings&) const = default;
};

/// "Left, A" as the player reads the action's keys ("none" when it has none).
std::string keysLabel(const ActionBinding& binding);
std::string padLabel(const ActionBinding& binding);

}  // namespace offroad
