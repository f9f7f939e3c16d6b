#include "content/SettingsPanel.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "content/UiBuilder.h"
#include "platform/core/Scene.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "settings/SettingsMenu.h"

namespace offroad {

namespace {

constexpr Color kDim{0, 0, 0, 0.8f};
constexpr Color kCard{0.12f, 0.14f, 0.18f, 0.98f};
constexpr Color kValue{1, 0.85f, 0.5f, 1};
constexpr Vec2 kTopLeft{0, 0};

// Places a text label left aligned.
GameObject& leftLabel(Scene& s, GameObject* parent, const std::string& name, const std::string& text, Vec2 offset,
                      Vec2 size, float fontSize, Color color = Color::white()) {
  GameObject& o = ui::label(s, parent, name, text, kTopLeft, offset, size, fontSize, color);
  o.getComponent<Text>()->align = TextAlign::Left;
  return o;
}

GameObject& smallButton(Scene& s, GameObject* parent, const std::string& name, const std::string& caption, Vec2 offset,
                        Vec2 size, SettingsMenu& menu, std::function<void()> onClick) {
  GameObject& b = ui::panel(s, parent, name, kTopLeft, offset, size, Color{0.95f, 0.55f, 0.1f, 1});
  b.addComponent<Button>().onClick.add(menu, std::move(onClick));
  ui::label(s, &b, name + "Label", caption, {0.5f, 0.5f}, {0, 0}, {0, 0}, size.y * 0.5f);
  return b;
}

std::string figure(float v, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(v));
  return text;
}

std::string percent(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

float stepped(float v, float step, float lo, float hi) {
  const float r = std::round(v / step) * step;
  return r < lo ? lo : r > hi ? hi : r;
}

// One "label  [-]  value  [+]" row at `y` of a page.
struct RowBuilder {
  Scene& s;
  GameObject& page;
  SettingsMenu& menu;
  float y = 10;

  void row(const std::string& name, const std::string& label, std::function<std::string(const UserSettings&)> show,
           std::function<void(UserSettings&, int direction)> step) {
    leftLabel(s, &page, name + "Label", label, {40, y}, {420, 44}, 24);
    smallButton(s, &page, name + "Down", "<", {480, y}, {60, 44}, menu, [step, m = &menu] {
      m->change([&](UserSettings& u) { step(u, -1); });
    });
    GameObject& value = ui::label(s, &page, name + "Value", "", kTopLeft, {550, y}, {220, 44}, 24, kValue);
    smallButton(s, &page, name + "Up", ">", {780, y}, {60, 44}, menu, [step, m = &menu] {
      m->change([&](UserSettings& u) { step(u, +1); });
    });
    menu.addRow({Handle<Text>(value.getComponent<Text>()), std::move(show)});
    y += 52;
  }

  void number(const std::string& name, const std::string& label, std::function<float&(UserSettings&)> ref, float step,
              float lo, float hi, std::function<std::string(float)> format) {
    row(name, label, [ref, format](const UserSettings& u) { return format(ref(const_cast<UserSettings&>(u))); },
        [ref, step, lo, hi](UserSettings& u, int d) { ref(u) = stepped(ref(u) + step * d, step, lo, hi); });
  }

  void toggle(const std::string& name, const std::string& label, std::function<bool&(UserSettings&)> ref) {
    row(name, label, [ref](const UserSettings& u) { return ref(const_cast<UserSettings&>(u)) ? "On" : "Off"; },
        [ref](UserSettings& u, int) { ref(u) = !ref(u); });
  }

  void choice(const std::string& name, const std::string& label, std::function<int&(UserSettings&)> ref,
              std::vector<int> values, std::function<std::string(int)> format) {
    row(name, label, [ref, format](const UserSettings& u) { return format(ref(const_cast<UserSettings&>(u))); },
        [ref, values](UserSettings& u, int d) {
          size_t i = 0;
          while (i < values.size() && values[i] != ref(u)) ++i;
          const long n = static_cast<long>(values.size());
          const long at = i == values.size() ? 0 : (static_cast<long>(i) + d + n) % n;
          ref(u) = values[static_cast<size_t>(at)];
        });
  }
};

void buildSoundPage(Scene& s, GameObject& page, SettingsMenu& menu) {
  RowBuilder r{s, page, menu};
  r.number("masterVolume", "Master volume", [](UserSettings& u) -> float& { return u.sound.master; }, 0.1f, 0, 1, percent);
  r.number("musicVolume", "Music volume", [](UserSettings& u) -> float& { return u.sound.music; }, 0.1f, 0, 1, percent);
  r.number("effectsVolume", "Effects volume", [](UserSettings& u) -> float& { return u.sound.effects; }, 0.1f, 0, 1,
           percent);
  r.number("steeringSensitivity", "Steering sensitivity",
           [](UserSettings& u) -> float& { return u.driving.steeringSensitivity; }, 0.25f, 0.25f, 3,
           [](float v) { return figure(v, "%.2f x"); });
  r.number("speedSteering", "Less steering at speed", [](UserSettings& u) -> float& { return u.driving.speedSteering; },
           0.1f, 0, 1, percent);
  r.number("tiltSensitivity", "Tilt sensitivity", [](UserSettings& u) -> float& { return u.driving.tiltSensitivity; },
           0.5f, 0.5f, 5, [](float v) { return figure(v, "%.1f"); });
  r.number("tiltDeadZone", "Tilt dead zone", [](UserSettings& u) -> float& { return u.driving.tiltDeadZone; }, 0.05f,
           0, 0.5f, [](float v) { return figure(v, "%.2f g"); });
}

void buildControlsPage(Scene& s, GameObject& page, SettingsMenu& menu) {
  float y = 0;
  leftLabel(s, &page, "keysHeading", "KEY", {380, y}, {200, 28}, 20, kValue);
  leftLabel(s, &page, "padHeading", "GAMEPAD", {690, y}, {200, 28}, 20, kValue);
  y += 30;
  for (int i = 0; i < kDriveActionCount; ++i) {
    const auto action = static_cast<DriveAction>(i);
    const std::string name = driveActionName(action);
    leftLabel(s, &page, name + "Label", driveActionLabel(action), {40, y}, {330, 30}, 20);
    GameObject& keys = leftLabel(s, &page, name + "Keys", "", {380, y}, {200, 30}, 20, kValue);
    smallButton(s, &page, name + "Key", "SET", {585, y}, {80, 28}, menu, [&menu, action] { menu.chooseBinding(action, false); });
    GameObject& pads = leftLabel(s, &page, name + "Pads", "", {690, y}, {220, 30}, 20, kValue);
    smallButton(s, &page, name + "Pad", "SET", {915, y}, {80, 28}, menu, [&menu, action] { menu.chooseBinding(action, true); });
    menu.addRow({Handle<Text>(keys.getComponent<Text>()),
                 [action](const UserSettings& u) { return keysLabel(u.bindings[action]); }});
    menu.addRow({Handle<Text>(pads.getComponent<Text>()),
                 [action](const UserSettings& u) { return padLabel(u.bindings[action]); }});
    y += 32;
  }
  GameObject& hint = leftLabel(s, &page, "controlsHint", "", {40, y + 4}, {960, 30}, 18, Color{0.8f, 0.9f, 1, 1});
  menu.controlsHint = Handle<Text>(hint.getComponent<Text>());
}

void buildGraphicsPage(Scene& s, GameObject& page, SettingsMenu& menu) {
  RowBuilder r{s, page, menu};
  r.choice("shadowResolution", "Shadows", [](UserSettings& u) -> int& { return u.graphics.shadowResolution; },
           {0, 512, 1024, 2048, 4096}, [](int v) { return v == 0 ? std::string("Off") : std::to_string(v) + " px"; });
  r.number("sceneryDistance", "Scenery distance", [](UserSettings& u) -> float& { return u.graphics.sceneryDistance; },
           0.25f, 0.25f, 2, percent);
  r.toggle("vsync", "Vertical sync", [](UserSettings& u) -> bool& { return u.graphics.vsync; });
  r.choice("frameCap", "Frame rate cap", [](UserSettings& u) -> int& { return u.graphics.frameCap; },
           {0, 30, 60, 120, 144, 240}, [](int v) { return v == 0 ? std::string("None") : std::to_string(v) + " fps"; });
  r.toggle("fullscreen", "Fullscreen", [](UserSettings& u) -> bool& { return u.window.fullscreen; });
  leftLabel(s, &page, "windowNote", "The window's size is remembered when the game closes.", {40, r.y + 10}, {900, 30},
            18, Color{0.8f, 0.9f, 1, 1});
}

}  // namespace

SettingsMenu& buildSettingsPanel(Scene& s, GameObject& canvas) {
  GameObject& panel = ui::panel(s, &canvas, "settingsPanel", {0.5f, 0.5f}, {0, 0}, {0, 0}, kDim);
  SettingsMenu& menu = panel.addComponent<SettingsMenu>();
  GameObject& card = ui::panel(s, &panel, "settingsCard", {0.5f, 0.5f}, {0, 0}, {1100, 680}, kCard);
  ui::label(s, &card, "settingsTitle", "SETTINGS", {0.5f, 0}, {0, 40}, {600, 50}, 40);
  ui::button(s, &card, "showSoundPage", "SOUND & DRIVING", {0.5f, 0}, {-340, 100}, {320, 50}, menu, "showSoundPage");
  ui::button(s, &card, "showControlsPage", "CONTROLS", {0.5f, 0}, {0, 100}, {320, 50}, menu, "showControlsPage");
  ui::button(s, &card, "showGraphicsPage", "GRAPHICS", {0.5f, 0}, {340, 100}, {320, 50}, menu, "showGraphicsPage");
  for (const char* name : {"soundPage", "controlsPage", "graphicsPage"}) {
    GameObject& page = s.createObject(name, &card);
    page.addComponent<UiElement>().place(kTopLeft, {40, 168}, {1020, 430});
  }
  GameObject& sound = *s.find("soundPage", true);
  GameObject& controls = *s.find("controlsPage", true);
  GameObject& graphics = *s.find("graphicsPage", true);
  buildSoundPage(s, sound, menu);
  buildControlsPage(s, controls, menu);
  buildGraphicsPage(s, graphics, menu);
  ui::button(s, &card, "resetPage", "RESET TO DEFAULTS", {0.5f, 1}, {-170, -36}, {320, 52}, menu, "resetPage");
  GameObject& back = ui::button(s, &card, "closeSettings", "BACK", {0.5f, 1}, {170, -36}, {240, 52}, menu, "closeSettings");
  back.getComponent<Button>()->isBackButton = true;
  menu.settingsPanel = panel;
  menu.soundPage = sound;
  menu.controlsPage = controls;
  menu.graphicsPage = graphics;
  panel.setActive(false);
  return menu;
}

GameObject& moreSettingsButton(Scene& s, GameObject& parent, SettingsMenu& menu, Vec2 anchor, Vec2 offset, Vec2 size) {
  return ui::button(s, &parent, "openSettings", "MORE SETTINGS", anchor, offset, size, menu, "openSettings");
}

}  // namespace offroad
