/*
 * Turns random draws into touches, keys, axis values and tilt, one frame at a time. For touches
 * and keys, act first ends or moves on what earlier calls started and then may start something
 * new; holds count down in calls, so act must run once per frame. All draws come from one
 * generator, so adding, dropping or reordering one changes what follows for the same seed.
 */
#include "Monkey.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
// Every key the game knows.
constexpr KeyCode kKeys[] = {
    KeyCode::Escape, KeyCode::Space, KeyCode::LeftShift, KeyCode::Return, KeyCode::F5,        KeyCode::F12,
    KeyCode::I,      KeyCode::L,     KeyCode::W,         KeyCode::A,      KeyCode::S,         KeyCode::D,
    KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::F1, KeyCode::F2,
    KeyCode::F3,     KeyCode::F4,    KeyCode::F6,        KeyCode::Tab,    KeyCode::E,         KeyCode::Q,
    KeyCode::R};
// The order matters: act gives the first two a value from -1 to 1 and the others just 0 or 1.
constexpr const char* kAxes[] = {"Horizontal", "Vertical", "Jump", "Fire2"};
// The monkey's button finger, clear of its dragging fingers 1 to 3.
constexpr int kButtonFinger = 7;
}  // namespace

void Monkey::clickSomeButton(Engine& engine) {
  Scene* scene = engine.scenes().active();
  if (!scene) return;
  const std::vector<Button*> buttons = scene->findObjectsOfType<Button>();
  if (buttons.empty()) return;
  Button* button = buttons[static_cast<size_t>(random_.rangeInt(0, static_cast<int>(buttons.size())))];
  const UiElement* element = button->gameObject().getComponent<UiElement>();
  if (!element) return;
  const Screen& screen = engine.screen();
  const Vec2 centre = element->screenRect(screen).center();
  // Flips y, as touches measure it from the opposite edge: on a screen 720 high, a centre at 100
  // is touched at 620. The point is kept instead of the button, which may be gone by the next
  // frame.
  buttonPoint_ = {centre.x, static_cast<float>(screen.height()) - centre.y};
  engine.input().touchBegan(kButtonFinger, buttonPoint_);
  isButtonFingerDown_ = true;
  ++actions_;
}

void Monkey::act(Engine& engine) {
  Input& input = engine.input();
  const float width = static_cast<float>(engine.screen().width());
  const float height = static_cast<float>(engine.screen().height());

  // Lifting and pressing exclude each other in one call, so the same finger does not begin again
  // before it has ended.
  if (isButtonFingerDown_) {
    input.touchEnded(kButtonFinger, buttonPoint_);
    isButtonFingerDown_ = false;
  } else if (chance(0.04f)) {
    clickSomeButton(engine);
  }

  for (auto it = heldKeys_.begin(); it != heldKeys_.end();) {
    // A key drawn with a count of 1 goes up on the next call, one with 90 after 90 calls.
    if (--it->second > 0) {
      ++it;
      continue;
    }
    input.keyEvent(it->first, false);
    it = heldKeys_.erase(it);
  }
  if (chance(0.03f)) {
    const KeyCode key = kKeys[random_.rangeInt(0, static_cast<int>(std::size(kKeys)))];
    if (!heldKeys_.count(key)) {
      input.keyEvent(key, true);
      heldKeys_[key] = random_.rangeInt(1, 90);
      ++actions_;
    }
  }

  if (chance(0.05f)) {
    const int axis = random_.rangeInt(0, static_cast<int>(std::size(kAxes)));
    const float value = axis < 2 ? random_.range(-1, 1) : static_cast<float>(random_.rangeInt(0, 2));
    input.setAxis(kAxes[axis], value);
    ++actions_;
  }

  for (auto it = drags_.begin(); it != drags_.end();) {
    Drag& d = it->second;
    d.at = {std::clamp(d.at.x + random_.range(-40, 40), 0.f, width), std::clamp(d.at.y + random_.range(-40, 40), 0.f, height)};
    // The last step ends the touch at its new place without a move before it.
    if (--d.framesLeft > 0) {
      input.touchMoved(it->first, d.at);
      ++it;
    } else {
      input.touchEnded(it->first, d.at);
      it = drags_.erase(it);
    }
  }
  if (chance(0.02f)) {
    const int finger = random_.rangeInt(1, 4);
    if (!drags_.count(finger)) {
      const Vec2 at{random_.range(0, width), random_.range(0, height)};
      input.touchBegan(finger, at);
      drags_[finger] = {at, random_.rangeInt(1, 120)};
      ++actions_;
    }
  }

  if (chance(0.01f)) {
    input.setAcceleration({random_.range(-1, 1), random_.range(-1.5f, 0), random_.range(-1, 1)});
    ++actions_;
  }
}

}  // namespace offroad
