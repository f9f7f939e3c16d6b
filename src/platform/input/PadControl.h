#pragma once
// The controls of a gamepad as the game binds them: buttons, and each stick axis split into its two
// directions so that one direction can be bound like a button ("leftx-" is the left stick pushed left).
// Names follow SDL's game controller names and are what the settings file stores.
#include <optional>
#include <string>

namespace offroad {

enum class PadControl {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DpadUp, DpadDown, DpadLeft, DpadRight,
  LeftXNegative, LeftXPositive, LeftYNegative, LeftYPositive,
  RightXNegative, RightXPositive, RightYNegative, RightYPositive,
  LeftTrigger, RightTrigger,
  Count
};
constexpr int kPadControlCount = static_cast<int>(PadControl::Count);

/// "a", "leftshoulder", "dpup", "leftx-", "righttrigger"...
const char* padControlName(PadControl control);
/// What the player reads: "A", "Left shoulder", "D-pad up", "Left stick left", "Right trigger".
const char* padControlLabel(PadControl control);
std::optional<PadControl> padControlFromName(const std::string& name);
/// True for the stick directions and triggers (their value runs 0..1 rather than being 0 or 1).
bool isAnalog(PadControl control);

}  // namespace offroad
