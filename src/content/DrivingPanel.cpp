#include "content/DrivingPanel.h"

#include <algorithm>
#include <string>

#include "content/UiBuilder.h"
#include "level/vehicle/PedalButton.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
GameObject& pedal(Scene& s, GameObject& panel, const std::string& name, const std::string& caption, PedalRole role,
                  Vec2 anchor, Vec2 offset, Vec2 size) {
  GameObject& o = ui::panel(s, &panel, name, anchor, offset, size, Color{1, 1, 1, 0.35f});
  o.addComponent<Button>();
  o.addComponent<PedalButton>().role = role;
  ui::label(s, &o, name + "Label", caption, {0.5f, 0.5f}, {0, 0}, {0, 0}, std::min(size.x, size.y) * 0.3f);
  return o;
}
}  // namespace

GameObject& buildDrivingPanel(Scene& s, GameObject* parent) {
  if (!parent) {
    parent = &s.createObject("DrivingCanvas");
    parent->addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
  }
  GameObject& panel = s.createObject("drivingPanel", parent);
  panel.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
  const Vec2 arrow{150, 150}, pedalSize{140, 200}, small{120, 90};
  pedal(s, panel, "leftArrow", "<", PedalRole::Left, {0, 1}, {40, -40}, arrow);
  pedal(s, panel, "rightArrow", ">", PedalRole::Right, {0, 1}, {210, -40}, arrow);
  pedal(s, panel, "brakePedal", "BRAKE", PedalRole::Brake, {1, 1}, {-200, -40}, pedalSize);
  pedal(s, panel, "gasPedal", "GAS", PedalRole::Gas, {1, 1}, {-40, -40}, pedalSize);
  pedal(s, panel, "handbrakeButton", "HAND", PedalRole::Handbrake, {1, 1}, {-210, -260}, small);
  pedal(s, panel, "boostButton", "BOOST", PedalRole::Boost, {1, 1}, {-50, -260}, small);
  return panel;
}

}  // namespace offroad
