#include "content/LevelHud.h"

#include <algorithm>
#include <string>

#include "ads/BannerClearance.h"
#include "level/WheelClearance.h"
#include "content/Dashboard.h"
#include "content/DashboardPictures.h"
#include "content/DrivingPanel.h"
#include "content/HudPictures.h"
#include "content/LevelPanels.h"
#include "content/LevelSettings.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/SettingsPanel.h"
#include "content/UiBuilder.h"
#include "level/SpeedPointReadout.h"
#include "level/SwithCamras.h"
#include "level/UiController.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {

constexpr Color kChip{0.05f, 0.06f, 0.08f, 0.55f};
constexpr Color kGood{0.15f, 0.62f, 0.25f, 0.9f};
constexpr Color kQuiet{0.35f, 0.37f, 0.42f, 1};
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kTopLeft{0, 0};
constexpr Vec2 kTopRight{1, 0};
constexpr Vec2 kTop{0.5f, 0};

Text& textOf(GameObject& o) {
  return *o.getComponent<Text>();
}

/// A read-out chip: an icon and a value label; a hidden chip keeps its label for the script that writes it.
Text& readout(Scene& s, GameObject& parent, const std::string& name, const std::string& icon, const std::string& value,
              Vec2 offset, bool shown = true) {
  GameObject& chip = ui::panel(s, &parent, name + "Box", kTopRight, offset, {170, 56}, kChip);
  chip.setActive(shown);
  menu_ui::icon(s, &chip, name + "Icon", icon, {0, 0.5f}, {10, 0}, {40, 40}, Color::white());
  chip.getComponent<Image>()->raycastTarget = false;
  GameObject& label = ui::label(s, &chip, name, value, {1, 0.5f}, {-14, 0}, {110, 44}, 34);
  textOf(label).align = TextAlign::Right;
  return textOf(label);
}

/// A speed point's "passed" message, hidden until the vehicle passes fast enough.
GameObject& speedMessage(Scene& s, GameObject& parent, const std::string& name, int number) {
  GameObject& o = ui::panel(s, &parent, name, kTop, {0, 104}, {420, 60}, kGood);
  o.getComponent<Image>()->raycastTarget = false;
  o.addComponent<BannerClearance>().sideways = false;
  ui::label(s, &o, name + "Label", "SPEED POINT " + std::to_string(number) + " PASSED", kCenter, {0, 0}, {0, 0}, 30);
  o.setActive(false);
  return o;
}

/// An in-play button that shows an icon and no words.
GameObject& iconOnly(Scene& s, GameObject& parent, const std::string& name, const std::string& icon, Vec2 anchor,
                     Vec2 offset, Vec2 size, Script& target, const std::string& method) {
  GameObject& b = ui::button(s, &parent, name, "", anchor, offset, size, target, method);
  b.getComponent<Image>()->cornerRadius = 14;
  const float side = std::min(size.x, size.y) * 0.62f;
  menu_ui::icon(s, &b, name + "Icon", icon, kCenter, {0, 0}, {side, side}, Color::white());
  return b;
}

void inPlay(Scene& s, GameObject& canvas, UiController& c, SwithCamras& cameras, const LevelCounters& counters,
            LevelHud& hud) {
  GameObject& gameplay = s.createObject("gameplayPanel", &canvas);
  gameplay.addComponent<UiElement>().place(kCenter, {0, 0}, {0, 0});
  hud.gameplayPanel = &gameplay;

  // The driving controls first, so the read-outs and buttons draw over them; the instrument between them.
  buildDrivingPanel(s, &gameplay);
  buildDashboard(s, gameplay);

  // Top middle: the countdown; right of the banner while one is up.
  GameObject& time = ui::panel(s, &gameplay, "timeBox", kTop, {0, 14}, {250, 76}, kChip);
  time.getComponent<Image>()->raycastTarget = false;
  time.addComponent<BannerClearance>();
  time.getComponent<Image>()->cornerRadius = 16;
  menu_ui::icon(s, &time, "timeIcon", "hudClock", {0, 0.5f}, {14, 0}, {40, 40}, Color::white());
  GameObject& mins = ui::label(s, &time, "minsText", "--", {0.5f, 0.5f}, {-14, 0}, {76, 60}, 52);
  GameObject& colon = ui::label(s, &time, "timeColon", ":", kCenter, {26, -3}, {20, 60}, 52);
  GameObject& secs = ui::label(s, &time, "secsText", "--", {0.5f, 0.5f}, {66, 0}, {76, 60}, 52);
  (void)colon;
  hud.minsText = &textOf(mins);
  hud.secsText = &textOf(secs);

  // Top left: the minimap and its switch beside it, clear of the steering wheel's square below; below the
  // banner while one is up, and then right of the wheel's square when that place would reach into it.
  GameObject& corner = s.createObject("minimapCorner", &gameplay);
  corner.addComponent<UiElement>().place(kTopLeft, {16, 12}, {264, 198});
  corner.addComponent<BannerClearance>().sideways = false;
  corner.addComponent<WheelClearance>();
  // A frame round the map: an outline only (a filled panel under the picture would be drawn for nothing).
  GameObject& frame = ui::panel(s, &corner, "minimapFrame", kTopLeft, {0, 0}, {198, 198}, Color::clear());
  Image& border = *frame.getComponent<Image>();
  border.cornerRadius = 8;
  border.outlineWidth = 4;
  border.outlineColor = {0.05f, 0.06f, 0.08f, 0.85f};
  border.raycastTarget = false;
  GameObject& raw = menu_ui::icon(s, &corner, "rawImage", "minimap", kTopLeft, {4, 4}, {190, 190}, Color::white());
  hud.rawImage = &raw;
  buildMinimapMarks(s, raw);
  GameObject& map = iconOnly(s, corner, "MinimapFnc", "hudMap", kTopLeft, {208, 4}, {56, 56}, c, "MinimapFnc");
  map.getComponent<Image>()->color = kQuiet;
  // The speed points' messages draw over the minimap, which may stand under them beside the wheel.
  hud.cam1text = &speedMessage(s, gameplay, "cam1text", 1);
  hud.cam2text = &speedMessage(s, gameplay, "cam2text", 2);
  hud.cam3text = &speedMessage(s, gameplay, "cam3text", 3);

  // Right column: pause, the read-outs of the counters the level uses (the others are built, wired and
  // hidden, so the scripts that write them need no case of their own), camera and respawn.
  iconOnly(s, gameplay, "pausegame", "hudPause", kTopRight, {-20, 20}, {72, 72}, c, "pausegame");
  float next = 104;
  auto counter = [&](const std::string& name, const std::string& icon, const std::string& value, bool shown) {
    Text& label = readout(s, gameplay, name, icon, value, {-20, next}, shown);
    if (shown) next += 64;
    return &label;
  };
  // The labels start as the counters do: no coins, three checkpoints and three speed points to pass.
  hud.coinstext = counter("coinstext", "hudCoin", " 0", counters.coins);
  hud.checkpointstext = counter("checkpointstext", "hudFlag", " 3", counters.checkpoints);
  hud.speedpointstext = counter("speedpointstext", menu_art::kGauge, " 3", counters.speedPoints);
  hud.speedpointstext->gameObject().addComponent<SpeedPointReadout>().label = *hud.speedpointstext;
  // Camera and respawn go under the read-outs while they stay clear of the hand brake and boost (whose tops
  // are 370 reference pixels down on a 16:9 screen), else in a column of their own beside the read-outs.
  const bool underReadOuts = next + 8 + 74 + 64 <= 362;
  const Vec2 cameraAt = underReadOuts ? Vec2{-20, next + 8} : Vec2{-20 - 170 - 12, 104};
  GameObject& camera =
      iconOnly(s, gameplay, "switch_Camera", "hudCamera", kTopRight, cameraAt, {64, 64}, cameras, "switch_Camera");
  camera.getComponent<Image>()->color = kQuiet;
  GameObject& respawn = iconOnly(s, gameplay, "respawn_count", "hudRespawn", kTopRight,
                                 {cameraAt.x, cameraAt.y + 74}, {64, 64}, c, "respawn_count");
  // The same press holds the vehicle still for a moment where it lands.
  respawn.getComponent<Button>()->onClick.bind(cameras, "respwnFunc");
  gameplay.setActive(false);
}

}  // namespace

LevelHud buildLevelHud(Scene& s, UiController& c, SwithCamras& cameras, const LevelSettings& level) {
  hud_pictures::ensure();
  dashboard_pictures::ensure();
  LevelHud hud;
  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<UiElement>().place(kCenter, {0, 0}, {0, 0});
  hud.canvas = &canvas;
  inPlay(s, canvas, c, cameras, level.counters, hud);

  hud.panels = buildLevelPanels(s, canvas, c, level);
  // The settings screen draws over every panel; the pause panel opens it.
  addSettingsButton(s, hud.panels, buildSettingsPanel(s, canvas));
  c.rawImage = hud.rawImage;
  c.gameplayPanel = hud.gameplayPanel;
  return hud;
}

}  // namespace offroad
