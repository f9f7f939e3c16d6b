/*
 * Keeps the held keys and the pad values as state and sends the game only changes. key(),
 * padButton() and padAxis() record the new value, pass on any fixed key it stands for, and last
 * call update(), which works every action out again from that state through the bindings. Because
 * actions come from state and not from single events, new bindings or a mass release need only
 * another update().
 */
#include "platform/input/ActionInput.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace offroad {

namespace {

// Bits for fixedKey(). A source must have a bit of its own; update() uses 4 for the pause action.
constexpr int kKeyboard = 1, kPad = 2;

std::optional<KeyCode> fixedKeyFor(PhysicalKey k) {
  switch (k.scancode) {
    case keys::Escape.scancode: return KeyCode::Escape;
    case keys::Return.scancode: case keys::KeypadEnter.scancode: return KeyCode::Return;
    case keys::Space.scancode: return KeyCode::Space;
    case keys::Tab.scancode: return KeyCode::Tab;
    case keys::LeftShift.scancode: return KeyCode::LeftShift;
    case keys::Up.scancode: return KeyCode::UpArrow;
    case keys::Down.scancode: return KeyCode::DownArrow;
    case keys::Left.scancode: return KeyCode::LeftArrow;
    case keys::Right.scancode: return KeyCode::RightArrow;
    case keys::F1.scancode: return KeyCode::F1;
    case keys::F2.scancode: return KeyCode::F2;
    case keys::F3.scancode: return KeyCode::F3;
    case keys::F4.scancode: return KeyCode::F4;
    case keys::F5.scancode: return KeyCode::F5;
    case keys::F6.scancode: return KeyCode::F6;
    case keys::F12.scancode: return KeyCode::F12;
    default: return std::nullopt;
  }
}

std::optional<KeyCode> fixedKeyFor(PadControl c) {
  switch (c) {
    case PadControl::DpadUp: case PadControl::LeftYNegative: return KeyCode::UpArrow;
    case PadControl::DpadDown: case PadControl::LeftYPositive: return KeyCode::DownArrow;
    case PadControl::DpadLeft: case PadControl::LeftXNegative: return KeyCode::LeftArrow;
    case PadControl::DpadRight: case PadControl::LeftXPositive: return KeyCode::RightArrow;
    case PadControl::A: return KeyCode::Return;
    case PadControl::B: case PadControl::Back: return KeyCode::Escape;
    default: return std::nullopt;
  }
}

// The actions that give nullopt here are the ones update() sends as axes instead.
std::optional<KeyCode> outputKeyFor(DriveAction a) {
  switch (a) {
    case DriveAction::EngineStartStop: return KeyCode::I;
    case DriveAction::HeadLights: return KeyCode::L;
    case DriveAction::ShiftUp: return KeyCode::E;
    case DriveAction::ShiftDown: return KeyCode::Q;
    case DriveAction::Pause: return KeyCode::Escape;
    default: return std::nullopt;
  }
}

}  // namespace

// The update lets a key that is already held act under the new bindings at once, and lets go of an
// action that lost its held key.
void ActionInput::setBindings(const InputBindings& bindings) {
  bindings_ = bindings;
  update();
}

// The cap of 0.9 keeps the divisor 1 - deadZone_ in padAxis() away from zero. Pad values already
// stored are not rescaled.
void ActionInput::setStickDeadZone(float deadZone) { deadZone_ = std::clamp(deadZone, 0.f, 0.9f); }

// An event goes out only when the first holder arrives or the last one leaves. Keyboard down makes
// the bits 1 and sends a press, pad down makes them 3, keyboard up leaves 2, and only pad up, back
// to 0, sends the release.
void ActionInput::fixedKey(KeyCode code, bool down, int source) {
  int& holders = fixedHolders_[static_cast<size_t>(code)];
  const bool wasDown = holders != 0;
  holders = down ? holders | source : holders & ~source;
  if (wasDown != (holders != 0)) input_.keyEvent(code, holders != 0);
}

void ActionInput::key(PhysicalKey k, bool down) {
  // Stops a repeated down for a held key and an up for a key not held, so key repeat makes no
  // second press.
  if (down == (heldKeys_.count(k) != 0)) return;
  if (down) heldKeys_.insert(k);
  else heldKeys_.erase(k);
  if (down) input_.physicalKeyDown(k);
  if (const auto code = fixedKeyFor(k)) fixedKey(*code, down, kKeyboard);
  update();
}

// Only crossing the threshold counts: 0.4 to 0.6 is a press, 0.6 to 0.9 is nothing new. The caller
// must run update() afterwards to bring the value into the actions.
void ActionInput::setPadValue(PadControl c, float value) {
  float& v = pad_[static_cast<size_t>(c)];
  const bool was = v > kPressThreshold, now = value > kPressThreshold;
  v = value;
  if (now && !was) input_.padControlDown(c);
  if (was != now)
    if (const auto code = fixedKeyFor(c)) fixedKey(*code, now, kPad);
}

void ActionInput::padButton(PadControl button, bool down) {
  setPadValue(button, down ? 1.f : 0.f);
  update();
}

void ActionInput::padAxis(PadControl negative, PadControl positive, float value) {
  if (negative == positive) {
    setPadValue(positive, std::clamp(value, 0.f, 1.f));
  } else {
    const float mag = std::min(std::fabs(value), 1.f);
    // Stretches the range past the dead zone back to 0..1, so the value does not jump at its edge:
    // with 0.15, -0.66 gives (0.66 - 0.15) / 0.85 = 0.6 on `negative` and 0 on `positive`.
    const float live = mag < deadZone_ ? 0.f : (mag - deadZone_) / (1 - deadZone_);
    setPadValue(negative, value < 0 ? live : 0.f);
    setPadValue(positive, value > 0 ? live : 0.f);
  }
  update();
}

void ActionInput::releasePad() {
  for (int i = 0; i < kPadControlCount; ++i) setPadValue(static_cast<PadControl>(i), 0);
  update();
}

void ActionInput::releaseAll() {
  // Walks a copy, since key() erases from heldKeys_ during the loop.
  for (PhysicalKey k : std::set<PhysicalKey>(heldKeys_)) key(k, false);
  releasePad();
}

// The strongest source wins: a held key counts as 1, so it outweighs a trigger pulled to 0.4.
float ActionInput::actionValue(DriveAction a) const {
  const ActionBinding& b = bindings_[a];
  float v = 0;
  for (PhysicalKey k : b.keys)
    if (heldKeys_.count(k)) v = 1;
  for (PadControl c : b.pad) v = std::max(v, pad_[static_cast<size_t>(c)]);
  return v;
}

void ActionInput::update() {
  auto setAxis = [this](const char* name, float value, float& last) {
    if (value == last) return;
    last = value;
    input_.setAxis(name, value);
  };
  // Opposite actions cancel out: both steering keys held give 1 - 1 = 0.
  setAxis("Horizontal", actionValue(DriveAction::SteerRight) - actionValue(DriveAction::SteerLeft), lastH_);
  setAxis("Vertical", actionValue(DriveAction::Throttle) - actionValue(DriveAction::Brake), lastV_);
  setAxis("Jump", actionValue(DriveAction::HandBrake), lastJump_);
  setAxis("Fire2", actionValue(DriveAction::Boost), lastFire2_);
  for (int i = 0; i < kDriveActionCount; ++i) {
    const auto action = static_cast<DriveAction>(i);
    const auto code = outputKeyFor(action);
    if (!code) continue;
    const bool down = actionValue(action) > kPressThreshold;
    if (down == actionDown_[i]) continue;
    actionDown_[i] = down;
    // The pause action shares the back key with the fixed Escape key and the pad's B.
    if (*code == KeyCode::Escape) fixedKey(KeyCode::Escape, down, 4);
    else input_.keyEvent(*code, down);
  }
}

}  // namespace offroad
