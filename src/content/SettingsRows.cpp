/*
 * Turns one setting into a caption strip with two stepping buttons and a value text. number,
 * toggle and choice each wrap a setting's accessor in a function that shows it and one that steps
 * it, and row builds the widgets from that pair. A click runs the step inside the menu's change
 * call, while addRow hands the menu the value text and its show function. heading and row both
 * advance y_, so the order of calls is the order down the page.
 */
#include "content/SettingsRows.h"

#include <cmath>
#include <cstdio>

#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "settings/SettingsMenu.h"

namespace offroad {

namespace {
using namespace menu_ui;
constexpr Vec2 kTopLeft{0, 0};

// Rounds to the nearest multiple of step, then clamps: 0.83 with a step of 0.05 is 16.6 steps, so
// 17, which gives 0.85. The grid counts from zero and not from lo, and step must not be zero.
float stepped(float v, float step, float lo, float hi) {
  const float r = std::round(v / step) * step;
  return r < lo ? lo : r > hi ? hi : r;
}

void alignLeft(GameObject& o) { o.getComponent<Text>()->align = TextAlign::Left; }
}  // namespace

std::string percentText(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))) + " %"; }

// The text is cut at 31 characters, and format must take exactly one floating-point argument.
std::string figureText(float v, const char* format) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(v));
  return text;
}

SettingsRows::SettingsRows(Scene& scene, GameObject& page, SettingsMenu& menu, float left, float top, float width)
    : scene_(scene), page_(page), menu_(menu), left_(left), y_(top), width_(width) {}

void SettingsRows::heading(const std::string& name, const std::string& caption, const std::string& iconPicture) {
  float x = left_ + 4;
  if (!iconPicture.empty()) {
    icon(scene_, &page_, name + "Icon", iconPicture, kTopLeft, {x, y_ + 2}, {24, 24}, palette::kAccent);
    // What the caption loses on the left comes off its width too (4 without an icon, 38 with one),
    // so its right edge stays at left_ + width_.
    x += 34;
  }
  alignLeft(text(scene_, &page_, name, caption, kTopLeft, {x, y_}, {width_ - (x - left_), 28}, 20, palette::kMutedText));
  y_ += 34;
}

void SettingsRows::row(const std::string& name, const std::string& caption,
                       std::function<std::string(const UserSettings&)> show,
                       std::function<void(UserSettings&, int direction)> step) {
  menu_art::ensureMenuArt();
  GameObject& strip = card(scene_, &page_, name + "Row", kTopLeft, {left_, y_}, {width_, kHeight}, palette::kCardInset);
  Image& face = *strip.getComponent<Image>();
  face.cornerRadius = 10;
  face.outlineWidth = 0;
  face.raycastTarget = false;
  alignLeft(text(scene_, &strip, name + "Label", caption, {0, 0.5f}, {16, 0}, {width_ - kValueWidth - 110, kHeight}, 20));

  // From the right: > , the value, < .
  const float button = kHeight - 4;
  const Vec2 right{1, 0.5f};
  auto stepper = [&](const std::string& suffix, const char* picture, float x, int direction) {
    GameObject& b = plainButton(scene_, &strip, name + suffix, "", picture, right, {x, 0}, {button, button},
                                ButtonStyle::Secondary);
    // step and direction are copied into the handler because row's arguments are gone by the time
    // of a click.
    b.getComponent<Button>()->onClick.add(menu_, [step, m = &menu_, direction] {
      m->change([&](UserSettings& u) { step(u, direction); });
    });
  };
  stepper("Up", menu_art::kNext, -4, +1);
  GameObject& value = text(scene_, &strip, name + "Value", "", right, {-8 - button, 0}, {kValueWidth, kHeight}, 20,
                           palette::kGold);
  stepper("Down", menu_art::kBack, -12 - button - kValueWidth, -1);
  menu_.addRow({Handle<Text>(value.getComponent<Text>()), std::move(show), std::nullopt});
  y_ += kPitch;
}

void SettingsRows::number(const std::string& name, const std::string& caption, std::function<float&(UserSettings&)> ref,
                          float step, float lo, float hi, std::function<std::string(float)> format) {
  // One accessor serves reading and writing, hence the const_cast; ref must only return the field
  // and change nothing.
  row(name, caption, [ref, format](const UserSettings& u) { return format(ref(const_cast<UserSettings&>(u))); },
      [ref, step, lo, hi](UserSettings& u, int d) { ref(u) = stepped(ref(u) + step * static_cast<float>(d), step, lo, hi); });
}

void SettingsRows::toggle(const std::string& name, const std::string& caption, std::function<bool&(UserSettings&)> ref) {
  row(name, caption, [ref](const UserSettings& u) { return ref(const_cast<UserSettings&>(u)) ? "On" : "Off"; },
      [ref](UserSettings& u, int) { ref(u) = !ref(u); });
}

void SettingsRows::choice(const std::string& name, const std::string& caption, std::function<int&(UserSettings&)> ref,
                          std::vector<int> values, std::function<std::string(int)> format) {
  row(name, caption, [ref, format](const UserSettings& u) { return format(ref(const_cast<UserSettings&>(u))); },
      [ref, values](UserSettings& u, int d) {
        // Signed, so that stepping down from index 0 can go below zero before n is added: with
        // three values, (0 - 1 + 3) % 3 is 2, the last one.
        const long n = static_cast<long>(values.size());
        long at = -1;
        for (long i = 0; i < n; ++i)
          if (values[static_cast<size_t>(i)] == ref(u)) at = i;
        if (at >= 0) {
          at = (at + d + n) % n;
        } else {
          // Not in the list: the neighbour on that side, or round to the other end.
          at = d > 0 ? 0 : n - 1;
          // With 30, 60, 120 and a current 90, up stops at the first larger value, 120, while down
          // keeps overwriting until the last smaller one, 60. This relies on the increasing order,
          // and values must not be empty.
          for (long i = 0; i < n; ++i) {
            const int v = values[static_cast<size_t>(i)];
            if (d > 0 && v > ref(u)) { at = i; break; }
            if (d < 0 && v < ref(u)) at = i;
          }
        }
        ref(u) = values[static_cast<size_t>(at)];
      });
}

}  // namespace offroad
