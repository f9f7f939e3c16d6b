/*
 * Holds the names, the default layout and the editing rules of the driving bindings. An action's
 * keys and pad controls are two separate lists, and both are edited through the same bind()
 * helper, which keeps them free of duplicates and within the limit. Binding does not look at other
 * actions; conflicts() finds what they share.
 */
#include "platform/input/InputBindings.h"

namespace offroad {

namespace {
struct ActionNames {
  const char* name;
  const char* label;
};
// Indexed by the DriveAction value, so the entries must stay in the order of the enum.
constexpr ActionNames kActions[kDriveActionCount] = {
    {"steerLeft", "Steer left"},       {"steerRight", "Steer right"},
    {"throttle", "Throttle"},          {"brake", "Brake / reverse"},
    {"handBrake", "Hand brake"},       {"boost", "Boost"},
    {"engineStartStop", "Engine start / stop"}, {"headLights", "Head lights"},
    {"shiftUp", "Shift up"},           {"shiftDown", "Shift down"},
    {"pause", "Pause"},
};

template <class T>
void bind(std::vector<T>& list, T value, bool asSecond) {
  // Removing the value first prevents duplicates; binding it again as second moves it to the end.
  std::erase(list, value);
  if (!asSecond) list.clear();
  // A full list loses its last entry and keeps the first: adding D as second to {Left, A} gives
  // {Left, D}.
  if (list.size() >= InputBindings::kMaximumKeys) list.resize(InputBindings::kMaximumKeys - 1);
  list.push_back(value);
}
}  // namespace

// DriveAction::Count is not a valid argument here or below; it would index past the table.
const char* driveActionName(DriveAction a) { return kActions[static_cast<int>(a)].name; }
const char* driveActionLabel(DriveAction a) { return kActions[static_cast<int>(a)].label; }

InputBindings InputBindings::defaults() {
  InputBindings b;
  using P = PadControl;
  auto set = [&b](DriveAction a, std::vector<PhysicalKey> k, std::vector<PadControl> p) {
    b[a] = {std::move(k), std::move(p)};
  };
  set(DriveAction::SteerLeft, {keys::Left, keys::A}, {P::LeftXNegative});
  set(DriveAction::SteerRight, {keys::Right, keys::D}, {P::LeftXPositive});
  set(DriveAction::Throttle, {keys::Up, keys::W}, {P::RightTrigger});
  set(DriveAction::Brake, {keys::Down, keys::S}, {P::LeftTrigger});
  set(DriveAction::HandBrake, {keys::Space}, {P::A});
  set(DriveAction::Boost, {keys::LeftShift}, {P::X});
  set(DriveAction::EngineStartStop, {keys::I}, {P::Y});
  set(DriveAction::HeadLights, {keys::L}, {P::RightStick});
  set(DriveAction::ShiftUp, {keys::E}, {P::RightShoulder});
  set(DriveAction::ShiftDown, {keys::Q}, {P::LeftShoulder});
  set(DriveAction::Pause, {keys::Escape}, {P::Start});
  return b;
}

// Starting j at i + 1 skips an action against itself and the mirrored pair. There is one entry per
// shared key or control, so two actions sharing a key and a button appear twice.
std::vector<BindingConflict> InputBindings::conflicts() const {
  std::vector<BindingConflict> out;
  for (int i = 0; i < kDriveActionCount; ++i) {
    for (int j = i + 1; j < kDriveActionCount; ++j) {
      for (PhysicalKey k : actions[i].keys)
        for (PhysicalKey other : actions[j].keys)
          if (k == other) out.push_back({DriveAction(i), DriveAction(j), keyLabel(k)});
      for (PadControl c : actions[i].pad)
        for (PadControl other : actions[j].pad)
          if (c == other) out.push_back({DriveAction(i), DriveAction(j), padControlLabel(c)});
    }
  }
  return out;
}

// The key stays bound to any other action that uses it.
void InputBindings::bindKey(DriveAction action, PhysicalKey key, bool asSecond) {
  bind((*this)[action].keys, key, asSecond);
}

void InputBindings::bindPad(DriveAction action, PadControl control, bool asSecond) {
  bind((*this)[action].pad, control, asSecond);
}

std::string keysLabel(const ActionBinding& b) {
  std::string s;
  for (PhysicalKey k : b.keys) s += (s.empty() ? "" : ", ") + keyLabel(k);
  return s.empty() ? "none" : s;
}

std::string padLabel(const ActionBinding& b) {
  std::string s;
  // The std::string is needed because two C strings cannot be joined with +.
  for (PadControl c : b.pad) s += (s.empty() ? "" : ", ") + std::string(padControlLabel(c));
  return s.empty() ? "none" : s;
}

}  // namespace offroad
