/*
 * Translates gamepad controls to and from text through one table, and tells analog controls from
 * buttons. The table is indexed by the enum value, so the lookups by control are direct, while the
 * lookup by name searches it.
 */
#include "platform/input/PadControl.h"

#include <algorithm>
#include <cctype>

namespace offroad {

namespace {
struct Names {
  const char* name;
  const char* label;
};
// The order must match PadControl, and the names must be lower case, because padControlFromName()
// lowers its input before comparing.
constexpr Names kNames[kPadControlCount] = {
    {"a", "A"},
    {"b", "B"},
    {"x", "X"},
    {"y", "Y"},
    {"back", "Back"},
    {"guide", "Guide"},
    {"start", "Start"},
    {"leftstick", "Left stick press"},
    {"rightstick", "Right stick press"},
    {"leftshoulder", "Left shoulder"},
    {"rightshoulder", "Right shoulder"},
    {"dpup", "D-pad up"},
    {"dpdown", "D-pad down"},
    {"dpleft", "D-pad left"},
    {"dpright", "D-pad right"},
    {"leftx-", "Left stick left"},
    {"leftx+", "Left stick right"},
    {"lefty-", "Left stick up"},
    {"lefty+", "Left stick down"},
    {"rightx-", "Right stick left"},
    {"rightx+", "Right stick right"},
    {"righty-", "Right stick up"},
    {"righty+", "Right stick down"},
    {"lefttrigger", "Left trigger"},
    {"righttrigger", "Right trigger"},
};
}  // namespace

const char* padControlName(PadControl c) { return kNames[static_cast<int>(c)].name; }
const char* padControlLabel(PadControl c) { return kNames[static_cast<int>(c)].label; }

// "LeftX-" finds "leftx-"; labels such as "Left stick left" are not accepted and give nullopt.
std::optional<PadControl> padControlFromName(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return std::tolower(ch); });
  for (int i = 0; i < kPadControlCount; ++i)
    if (lower == kNames[i].name) return static_cast<PadControl>(i);
  return std::nullopt;
}

// Relies on the enum keeping the stick directions and triggers in one unbroken run.
bool isAnalog(PadControl c) { return c >= PadControl::LeftXNegative && c <= PadControl::RightTrigger; }

}  // namespace offroad
