#include "content/DrivingPanel.h"

#include <algorithm>
#include <string>

#include "content/DashboardPictures.h"
#include "content/MenuWidgets.h"
#include "content/UiBuilder.h"
#include "level/vehicle/PedalButton.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
/// A control under the thumb: a dark see-through face with its icon (the pictures of DashboardPictures).
GameObject& pedal(Scene& s, GameObject& panel, const std::string& name, const std::string& icon, PedalRole role,
                  Vec2 anchor, Vec2 offset, Vec2 size) {
  // The face is an outline only: the icon's picture carries its own dark disc, so the bright road or sky
  // behind never washes it out, and nothing is drawn twice under the thumb.
  GameObject& o = ui::panel(s, &panel, name, anchor, offset, size, Color::clear());
  Image& face = *o.getComponent<Image>();
  face.cornerRadius = 18;
  face.outlineWidth = 2.5f;
  face.outlineColor = {1, 1, 1, 0.45f};
  o.addComponent<Button>();
  o.addComponent<PedalButton>().role = role;
  const float side = std::min(size.x, size.y) * 0.8f;
  menu_ui::icon(s, &o, name + "Icon", icon, {0.5f, 0.5f}, {0, 0}, {side, side}, {1, 1, 1, 0.92f});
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
  dashboard_pictures::ensure();
  // Steering under the left thumb, pedals under the right, the hand brake and boost above the pedals:
  // all within a thumb's reach of the bottom corners, on a 16:9 screen and on a 4:3 one alike.
  pedal(s, panel, "leftArrow", "hudLeft", PedalRole::Left, {0, 1}, {40, -40}, arrow);
  pedal(s, panel, "rightArrow", "hudRight", PedalRole::Right, {0, 1}, {210, -40}, arrow);
  pedal(s, panel, "brakePedal", "hudBrake", PedalRole::Brake, {1, 1}, {-200, -40}, pedalSize);
  pedal(s, panel, "gasPedal", "hudGas", PedalRole::Gas, {1, 1}, {-40, -40}, pedalSize);
  pedal(s, panel, "handbrakeButton", "hudHandbrake", PedalRole::Handbrake, {1, 1}, {-210, -260}, small);
  pedal(s, panel, "boostButton", "hudBoost", PedalRole::Boost, {1, 1}, {-50, -260}, small);
  return panel;
}

}  // namespace offroad
