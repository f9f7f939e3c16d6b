#include "content/LevelScene.h"

#include <string>

#include "ads/AdsManager.h"
#include "content/SettingsPanel.h"
#include "settings/SettingsMenu.h"
#include "content/UiBuilder.h"
#include "level/UiController.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
constexpr Color kDim{0, 0, 0, 0.6f};
constexpr Color kCard{0.12f, 0.14f, 0.18f, 0.95f};
constexpr Vec2 kCenter{0.5f, 0.5f};
constexpr Vec2 kButton{220, 64};

GameObject& resultCard(Scene& s, GameObject& canvas, const std::string& name, const std::string& title) {
  GameObject& dim = ui::panel(s, &canvas, name, kCenter, {0, 0}, {0, 0}, kDim);
  GameObject& card = ui::panel(s, &dim, name + "Card", kCenter, {0, 0}, {720, 420}, kCard);
  ui::label(s, &card, name + "Title", title, {0.5f, 0}, {0, 60}, {680, 60}, 44);
  dim.setActive(false);
  return card;
}
}  // namespace

LevelSceneParts buildLevelScene(Scene& s, int levelNumber) {
  GameObject& controllerObject = s.createObject("LevelController");
  UiController& c = controllerObject.addComponent<UiController>();
  s.createObject("AdsManager").addComponent<AdsManager>();

  GameObject& mainCamera = s.createObject("Main Camera");
  mainCamera.tag = "MainCamera";
  mainCamera.addComponent<Camera>().fieldOfView = 50;
  mainCamera.transform().setPosition({0, 3, -8});

  GameObject& mapCamera = s.createObject("MinimapCamera");
  mapCamera.tag = "minimap";
  Camera& map = mapCamera.addComponent<Camera>();
  map.targetTexture = "minimap";
  map.orthographic = true;
  map.orthographicSize = 60;
  mapCamera.transform().setPosition({0, 120, 0});
  mapCamera.transform().setEulerAngles({90, 0, 0});

  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<UiElement>().place(kCenter, {0, 0}, {0, 0});

  // In play: pause and minimap buttons, the minimap picture.
  GameObject& gameplay = s.createObject("gameplayPanel", &canvas);
  gameplay.addComponent<UiElement>().place(kCenter, {0, 0}, {0, 0});
  ui::button(s, &gameplay, "pausegame", "II", {1, 0}, {-60, 60}, {80, 80}, c, "pausegame");
  ui::button(s, &gameplay, "MinimapFnc", "MAP", {0, 0}, {250, 60}, {100, 60}, c, "MinimapFnc");
  GameObject& raw = ui::panel(s, &gameplay, "rawImage", {0, 0}, {110, 190}, {200, 200}, Color::white());
  raw.getComponent<Image>()->picture = "minimap";
  raw.getComponent<Image>()->raycastTarget = false;
  gameplay.setActive(false);

  // The objective, shown when the level opens.
  GameObject& objective = ui::panel(s, &canvas, "objectivePanel", kCenter, {0, 0}, {0, 0}, kDim);
  GameObject& card = ui::panel(s, &objective, "objectiveCard", kCenter, {0, 0}, {760, 420}, kCard);
  ui::label(s, &card, "objectiveTitle", "LEVEL " + std::to_string(levelNumber), {0.5f, 0}, {0, 60}, {700, 60}, 44);
  ui::label(s, &card, "objectiveText", "Reach the finish before the time runs out.", kCenter, {0, -10}, {700, 90}, 28);
  ui::button(s, &card, "okObjective", "OK", {0.5f, 1}, {0, -70}, kButton, c, "okObjective");

  GameObject& paused = resultCard(s, canvas, "levelpaused", "PAUSED");
  ui::button(s, &paused, "resume", "RESUME", kCenter, {0, -50}, kButton, c, "resume");
  ui::button(s, &paused, "restart", "RESTART", {0.5f, 1}, {-130, -70}, kButton, c, "restart");
  ui::button(s, &paused, "home", "MENU", {0.5f, 1}, {130, -70}, kButton, c, "home");

  GameObject& complete = resultCard(s, canvas, "levelcomplete", "LEVEL COMPLETE");
  ui::button(s, &complete, "nextBtn", "NEXT", kCenter, {0, 0}, kButton, c, "nextBtn");
  ui::button(s, &complete, "restart", "RESTART", {0.5f, 1}, {-130, -70}, kButton, c, "restart");
  ui::button(s, &complete, "home", "MENU", {0.5f, 1}, {130, -70}, kButton, c, "home");

  GameObject& failed = resultCard(s, canvas, "levelFailed", "LEVEL FAILED");
  ui::button(s, &failed, "restart", "RESTART", kCenter, {-130, 0}, kButton, c, "restart");
  ui::button(s, &failed, "home", "MENU", kCenter, {130, 0}, kButton, c, "home");

  GameObject& video = resultCard(s, canvas, "watchVideoPanel", "WATCH A VIDEO TO CONTINUE?");
  (void)video;
  GameObject& notFound = resultCard(s, canvas, "V_NotFoundPanel", "NO VIDEO AVAILABLE");
  (void)notFound;

  // The settings screen, over every panel; the pause panel opens it.
  SettingsMenu& settings = buildSettingsPanel(s, canvas);
  moreSettingsButton(s, paused, settings, kCenter, {0, 30}, {300, 56});

  c.levelcomplete = s.find("levelcomplete", true);
  c.levelFailed = s.find("levelFailed", true);
  c.levelpaused = s.find("levelpaused", true);
  c.rawImage = raw;
  c.gameplayPanel = gameplay;
  c.objectivePanel = objective;
  c.watchVideoPanel = s.find("watchVideoPanel", true);
  c.V_NotFoundPanel = s.find("V_NotFoundPanel", true);
  return {&c};
}

}  // namespace offroad
