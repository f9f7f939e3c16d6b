/*
 * Builds the settings screen: a card with three tabs, a page for each, and buttons to reset and to
 * finish. The controls are wired to one SettingsMenu component, which sits on the panel and
 * receives the rows, handles and colours it works with. Rows hold no settings themselves; they
 * carry small functions that pick a field out of whichever UserSettings they are given.
 * buildSettingsPanel has to run before moreSettingsButton, which needs the menu it returns.
 */
#include "content/SettingsPanel.h"

#include <string>

#include "ads/BannerClearance.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/SettingsArt.h"
#include "content/SettingsRows.h"
#include "platform/core/Scene.h"
#include "platform/settings/GraphicsQuality.h"
#include "platform/settings/UserSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"
#include "settings/SettingsMenu.h"

namespace offroad {

namespace {
using namespace menu_ui;
namespace art = menu_art;

constexpr Vec2 kTopLeft{0, 0};
constexpr Vec2 kCentre{0.5f, 0.5f};
// The card and the pages inside it, reference pixels.
constexpr Vec2 kCardSize{1180, 690};
// The page is inset 40 on the left, and 40 + 1100 leaves the same 40 on the right of the 1180 wide
// card. It ends at 164 + 420 = 584 of the card's 690, which leaves the rest for the bottom
// buttons.
constexpr Vec2 kPageOffset{40, 164};
constexpr float kPageWidth = 1100, kPageHeight = 420;
// Two columns of 530 leave a gap of 40 between them, so the right one starts at 570. Changing the
// column width moves the right column and the gap with it.
constexpr float kColumnWidth = 530, kRightColumn = kPageWidth - kColumnWidth;

// Offsets count from the parent's top left corner. The object is returned so that a caller can
// take a handle to its Text and have the caption changed later.
GameObject& leftText(Scene& s, GameObject* parent, const std::string& name, const std::string& caption, Vec2 offset,
                     Vec2 size, float fontSize, Color color) {
  GameObject& o = text(s, parent, name, caption, kTopLeft, offset, size, fontSize, color);
  o.getComponent<Text>()->align = TextAlign::Left;
  return o;
}

std::string framesPerSecond(int v) { return std::to_string(v) + " fps"; }

// Two independent columns, each with its own SettingsRows that keeps track of how far down it has
// got. The functions return a reference to the field, so the same one serves for reading and for
// changing it. The three numbers after each function are the step, the lowest and the highest
// value.
void buildSoundPage(Scene& s, GameObject& page, SettingsMenu& menu) {
  SettingsRows sound(s, page, menu, 0, 0, kColumnWidth);
  sound.heading("soundHeading", "SOUND", art::kSpeaker);
  sound.number("masterVolume", "Master volume", [](UserSettings& u) -> float& { return u.sound.master; }, 0.1f, 0, 1,
               percentText);
  sound.number("musicVolume", "Music volume", [](UserSettings& u) -> float& { return u.sound.music; }, 0.1f, 0, 1,
               percentText);
  sound.number("effectsVolume", "Effects volume", [](UserSettings& u) -> float& { return u.sound.effects; }, 0.1f, 0,
               1, percentText);
  // The note hangs below the last row, so y() must be read after all the rows of this column are
  // added.
  leftText(s, &page, "volumeNote", "The menu's Sound and Music switches still turn each off; these set how loud.",
           {4, sound.y() + 6}, {kColumnWidth - 8, 60}, 17, palette::kMutedText);

  SettingsRows driving(s, page, menu, kRightColumn, 0, kColumnWidth);
  driving.heading("drivingHeading", "DRIVING", art::kSteering);
  // The range starts at 0.25 and not at 0, so the player cannot step the steering down to nothing;
  // the tilt sensitivity below likewise stops at 0.5.
  driving.number("steeringSensitivity", "Steering sensitivity",
                 [](UserSettings& u) -> float& { return u.driving.steeringSensitivity; }, 0.25f, 0.25f, 3,
                 [](float v) { return figureText(v, "%.2f x"); });
  driving.number("speedSteering", "Less steering at speed",
                 [](UserSettings& u) -> float& { return u.driving.speedSteering; }, 0.1f, 0, 1, percentText);
  driving.number("tiltSensitivity", "Tilt sensitivity",
                 [](UserSettings& u) -> float& { return u.driving.tiltSensitivity; }, 0.5f, 0.5f, 5,
                 [](float v) { return figureText(v, "%.1f"); });
  driving.number("tiltDeadZone", "Tilt dead zone", [](UserSettings& u) -> float& { return u.driving.tiltDeadZone; },
                 0.05f, 0, 0.5f, [](float v) { return figureText(v, "%.2f g"); });
}

// A small rounded SET button that starts choosing a binding.
void setButton(Scene& s, GameObject& page, SettingsMenu& menu, const std::string& name, Vec2 at, DriveAction action,
               bool pad) {
  GameObject& b = plainButton(s, &page, name, "SET", "", kTopLeft, at, {76, 30}, ButtonStyle::Quiet);
  // The action and the pad flag are captured by copy, because the caller's loop moves on to the
  // next action. The menu is captured by reference and so must live as long as the click can fire;
  // the button hangs below the panel that carries it.
  b.getComponent<Button>()->onClick.add(menu, [&menu, action, pad] { menu.chooseBinding(action, pad); });
  // The button is only 30 high, against 54 and 60 for the others on this screen, so its caption is
  // made smaller to suit.
  for (Text* caption : b.getComponentsInChildren<Text>(true)) caption->fontSize = 16;
}

// Lays out one line per drive action, in the order of the enum's numbers from 0 to
// kDriveActionCount - 1. Each line has a text and a SET button for the keyboard and the same again
// for the gamepad, and it registers both texts with the menu.
void buildControlsPage(Scene& s, GameObject& page, SettingsMenu& menu) {
  // Columns: the action, its keys and their SET, its gamepad controls and their SET.
  constexpr float kKeysX = 360, kKeySetX = 650, kPadX = 760, kPadSetX = 1014, kPitch = 32;
  icon(s, &page, "keysHeadingIcon", art::kArrows, kTopLeft, {kKeysX, 2}, {24, 24}, palette::kAccent);
  leftText(s, &page, "keysHeading", "KEYBOARD", {kKeysX + 34, 0}, {200, 28}, 20, palette::kMutedText);
  icon(s, &page, "padHeadingIcon", settings_art::kGamepad, kTopLeft, {kPadX, 2}, {24, 24}, palette::kAccent);
  leftText(s, &page, "padHeading", "GAMEPAD", {kPadX + 34, 0}, {200, 28}, 20, palette::kMutedText);
  float y = 34;
  for (int i = 0; i < kDriveActionCount; ++i) {
    const auto action = static_cast<DriveAction>(i);
    const std::string name = driveActionName(action);
    // Every other row on a strip, so the eye follows a row across.
    if (i % 2 == 0) {
      // The strip is as high as the pitch and starts 1 above the line, so strips never overlap:
      // the first covers 33 to 65 and the next 97 to 129. It is decoration only, hence no raycast
      // target.
      GameObject& strip = card(s, &page, name + "Strip", kTopLeft, {0, y - 1}, {kPageWidth, kPitch}, palette::kCardInset);
      Image& face = *strip.getComponent<Image>();
      face.cornerRadius = 8;
      face.outlineWidth = 0;
      face.raycastTarget = false;
    }
    leftText(s, &page, name + "Label", driveActionLabel(action), {16, y}, {kKeysX - 26, 30}, 19, palette::kText);
    // The text is created empty; the function registered with addRow below supplies the label for
    // the current bindings.
    GameObject& keys = leftText(s, &page, name + "Keys", "", {kKeysX, y}, {kKeySetX - kKeysX - 8, 30}, 19, palette::kGold);
    setButton(s, page, menu, name + "Key", {kKeySetX, y}, action, false);
    GameObject& pads = leftText(s, &page, name + "Pads", "", {kPadX, y}, {kPadSetX - kPadX - 8, 30}, 19, palette::kGold);
    setButton(s, page, menu, name + "Pad", {kPadSetX, y}, action, true);
    // The flag in the slot is false for keys and true for the gamepad, and must match the one
    // given to setButton for the same column. Otherwise the button would choose for one text while
    // the menu marks the other.
    menu.addRow({Handle<Text>(keys.getComponent<Text>()),
                 [action](const UserSettings& u) { return keysLabel(u.bindings[action]); },
                 SettingsMenu::BindingSlot{action, false}});
    menu.addRow({Handle<Text>(pads.getComponent<Text>()),
                 [action](const UserSettings& u) { return padLabel(u.bindings[action]); },
                 SettingsMenu::BindingSlot{action, true}});
    y += kPitch;
  }
  // After the loop y is the first free line, so the hint moves down by itself when actions are
  // added. It starts empty and is handed to the menu together with the two colours it can take.
  GameObject& hint = leftText(s, &page, "controlsHint", "", {16, y + 8}, {kPageWidth - 32, 28}, 18, palette::kMutedText);
  menu.controlsHint = Handle<Text>(hint.getComponent<Text>());
  menu.hintColor = palette::kMutedText;
  menu.conflictColor = palette::kBad;
}

// The name is worked out from the settings each time and stored nowhere. Settings that presetOf
// matches to no preset read as Custom.
std::string presetName(const GraphicsSettings& g) {
  const auto p = GraphicsQuality::presetOf(g);
  if (!p) return "Custom";
  switch (*p) {
    case RenderQuality::Preset::Low: return "Low";
    case RenderQuality::Preset::Medium: return "Medium";
    case RenderQuality::Preset::High: return "High";
  }
  // Reached only for a value outside the three presets. Having no default in the switch lets a
  // compiler warn when a preset is added and not named here.
  return "Custom";
}

// Low, Medium, High round the ends; from settings of the player's own, either way leads to Medium.
void stepPreset(GraphicsSettings& g, int direction) {
  using P = RenderQuality::Preset;
  const P order[] = {P::Low, P::Medium, P::High};
  const auto now = GraphicsQuality::presetOf(g);
  int at = 1;
  // Adding 3 keeps the sum from going negative for a step of -1: Low gives (0 - 1 + 3) % 3 = 2,
  // which is High, and High with +1 gives 6 % 3 = 0, which is Low. This needs the enum's numbers
  // to run from 0 in the same order as the array.
  if (now) at = (static_cast<int>(*now) + direction + 3) % 3;
  g = GraphicsQuality::withPreset(g, order[at]);
}

// The left column holds what is drawn, the right one resolution, frame rate and window. Both work
// on UserSettings through field functions as on the sound page, apart from the quality row.
void buildGraphicsPage(Scene& s, GameObject& page, SettingsMenu& menu) {
  SettingsRows picture(s, page, menu, 0, 0, kColumnWidth);
  picture.heading("pictureHeading", "PICTURE", settings_art::kDisplay);
  // Quality has no field of its own, so this row takes one function that names the current
  // settings and another that replaces them. A change in a row below can therefore change the name
  // shown here.
  picture.row("quality", "Quality", [](const UserSettings& u) { return presetName(u.graphics); },
              [](UserSettings& u, int d) { stepPreset(u.graphics, d); });
  // A choice lists its permitted values outright, as they are not evenly spaced. Here 0 stands for
  // no shadows and is shown as a word; the lamps and the frame rate cap treat their 0 alike.
  picture.choice("shadowResolution", "Shadows", [](UserSettings& u) -> int& { return u.graphics.shadowResolution; },
                 {0, 512, 1024, 2048, 4096},
                 [](int v) { return v == 0 ? std::string("Off") : std::to_string(v) + " px"; });
  picture.toggle("softShadows", "Soft shadow edges", [](UserSettings& u) -> bool& { return u.graphics.softShadows; });
  picture.number("shadowDistance", "Shadow distance", [](UserSettings& u) -> float& { return u.graphics.shadowDistance; },
                 10, 10, 300, [](float v) { return figureText(v, "%.0f m"); });
  picture.number("sceneryDistance", "Scenery distance",
                 [](UserSettings& u) -> float& { return u.graphics.sceneryDistance; }, 0.25f, 0.25f, 4, percentText);
  picture.toggle("fog", "Fog", [](UserSettings& u) -> bool& { return u.graphics.fog; });
  picture.toggle("clouds", "Clouds", [](UserSettings& u) -> bool& { return u.graphics.clouds; });
  picture.toggle("groundDetail", "Ground detail", [](UserSettings& u) -> bool& { return u.graphics.groundDetail; });
  picture.choice("lampsPerObject", "Lamps per object", [](UserSettings& u) -> int& { return u.graphics.lampsPerObject; },
                 {0, 1, 2, 3, 4}, [](int v) { return v == 0 ? std::string("None") : std::to_string(v); });

  SettingsRows display(s, page, menu, kRightColumn, 0, kColumnWidth);
  display.heading("performanceHeading", "PERFORMANCE & WINDOW", "");
  display.number("resolutionScale", "Resolution", [](UserSettings& u) -> float& { return u.graphics.resolutionScale; },
                 0.05f, 0.5f, 1, percentText);
  display.toggle("automaticResolution", "Automatic resolution",
                 [](UserSettings& u) -> bool& { return u.graphics.automaticResolution; });
  display.number("lowestResolutionScale", "Lowest resolution",
                 [](UserSettings& u) -> float& { return u.graphics.lowestResolutionScale; }, 0.05f, 0.5f, 1,
                 percentText);
  // Unlike the cap below, this list has no 0, so there is always a rate to hold.
  display.choice("targetFrameRate", "Hold frame rate", [](UserSettings& u) -> int& { return u.graphics.targetFrameRate; },
                 {30, 45, 60, 75, 90, 120, 144, 165, 240}, framesPerSecond);
  display.toggle("vsync", "Vertical sync", [](UserSettings& u) -> bool& { return u.graphics.vsync; });
  display.choice("frameCap", "Frame rate cap", [](UserSettings& u) -> int& { return u.graphics.frameCap; },
                 {0, 30, 60, 75, 90, 120, 144, 165, 240},
                 [](int v) { return v == 0 ? std::string("None") : framesPerSecond(v); });
  display.toggle("fullscreen", "Fullscreen", [](UserSettings& u) -> bool& { return u.window.fullscreen; });
  leftText(s, &page, "windowNote", "The window's size is remembered when the game closes.",
           {kRightColumn + 4, display.y() + 6}, {kColumnWidth - 8, 50}, 17, palette::kMutedText);
}

// A page tab: a rounded button with an icon whose face the menu lights while its page shows.
void tab(Scene& s, GameObject& card, SettingsMenu& menu, const std::string& handler, const std::string& caption,
         const char* picture, float x, size_t index) {
  // `handler` serves twice, as the object's name and as the handler passed along with the menu, so
  // renaming it changes both. Tabs are 340 wide and their callers place them 360 apart, which
  // leaves gaps of 20.
  GameObject& b = button(s, &card, handler, caption, picture, {0.5f, 0}, {x, 96}, {340, 54}, menu, handler,
                         ButtonStyle::Quiet);
  // `index` is the tab's place in the menu's list of faces; the calls below number the tabs in the
  // same order as the pages.
  menu.tabFaces[index] = Handle<Image>(b.getComponent<Image>());
}

}  // namespace

// The order matters: the pictures are drawn before anything names them, and the menu component
// exists before the tabs and pages that register with it. The panel is switched off at the end,
// once everything is connected. The returned menu belongs to the panel.
SettingsMenu& buildSettingsPanel(Scene& s, GameObject& canvas) {
  art::ensureMenuArt();
  settings_art::ensureSettingsArt();
  GameObject& panel = overlay(s, &canvas, "settingsPanel");
  SettingsMenu& menu = panel.addComponent<SettingsMenu>();
  menu.tabColor = Color{0.16f, 0.19f, 0.25f, 1};
  menu.selectedTabColor = palette::kAccent;
  // Opaque, unlike the menu's own cards: the host's panel must not show through the rows.
  Color face = palette::kCard;
  face.a = 1;
  GameObject& box = card(s, &panel, "settingsCard", kCentre, {0, 0}, kCardSize, face);
  // The card fills a 16:9 or 16:10 screen to the top, where a banner left up by the main menu would cover
  // the title: the title then stands right of the banner (its box no wider than the word, so it moves only
  // as far as it must).
  heading(s, &box, "settingsTitle", "SETTINGS", {0.5f, 0}, {0, 34}, 240, 38).addComponent<BannerClearance>();
  tab(s, box, menu, "showSoundPage", "SOUND & DRIVING", art::kSpeaker, -360, 0);
  tab(s, box, menu, "showControlsPage", "CONTROLS", settings_art::kGamepad, 0, 1);
  tab(s, box, menu, "showGraphicsPage", "GRAPHICS", settings_art::kDisplay, 360, 2);

  Handle<GameObject> pages[3];
  const char* names[] = {"soundPage", "controlsPage", "graphicsPage"};
  // All three pages occupy the same rectangle of the card, so they are meant to be shown one at a
  // time. The array keeps them in the order of the tabs.
  for (int i = 0; i < 3; ++i) {
    GameObject& page = s.createObject(names[i], &box);
    page.addComponent<UiElement>().place(kTopLeft, kPageOffset, {kPageWidth, kPageHeight});
    pages[i] = page;
  }
  // Each builder both fills its page and adds its rows to the shared menu, so the menu must be
  // passed to all three.
  buildSoundPage(s, *pages[0], menu);
  buildControlsPage(s, *pages[1], menu);
  buildGraphicsPage(s, *pages[2], menu);

  button(s, &box, "resetPage", "RESET TO DEFAULTS", settings_art::kReset, {0, 1}, {40, -30}, {360, 60}, menu, "resetPage",
         ButtonStyle::Secondary);
  GameObject& done = button(s, &box, "closeSettings", "DONE", art::kCheck, {1, 1}, {-40, -30}, {240, 60}, menu,
                            "closeSettings");
  done.getComponent<Button>()->isBackButton = true;
  // The menu gets the panel and the pages from here and does not look them up by name; a new page
  // needs a handle here as well as a tab.
  menu.settingsPanel = panel;
  menu.soundPage = pages[0];
  menu.controlsPage = pages[1];
  menu.graphicsPage = pages[2];
  panel.setActive(false);
  return menu;
}

// Can be placed under any parent, since it reaches the screen through `menu` and not through its
// place in the scene. Its name is fixed, so two of them under one parent would share it.
GameObject& moreSettingsButton(Scene& s, GameObject& parent, SettingsMenu& menu, Vec2 anchor, Vec2 offset, Vec2 size) {
  return button(s, &parent, "openSettings", "MORE SETTINGS", art::kGear, anchor, offset, size, menu, "openSettings",
                ButtonStyle::Secondary);
}

}  // namespace offroad
