/*
 * Builds the level selection screen: a grid of tiles, a slot at the bottom for Play or a locked
 * notice, and a loading cover. Pressing a tile only passes its scene name to the levelSelection
 * component; the Play button then calls that component's LoadLevel, so choosing and starting are
 * separate steps. The builder also hands the component its objects: the highlights, the two bottom
 * widgets and the loading cover are stored in its handles as they are made.
 */
#include "content/LevelSelectionScene.h"

#include <string>

#include "ads/BannerClearance.h"
#include "content/FrontEndParts.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/UiBuilder.h"
#include "front/LevelTileLock.h"
#include "front/levelSelection.h"
#include "level/UiController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"
#include "state/SceneNames.h"

namespace offroad {

namespace {
using namespace menu_ui;
namespace art = menu_art;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTile{180, 150};
constexpr float kGap = 24;

// One level's tile: its highlight behind it, the button with the number and the reward, and the lock cover.
void levelTile(Scene& s, GameObject& grid, levelSelection& screen, int n) {
  // Tiles run five to a row and are centred on the grid: n = 7 gives column 1, row 1, so x = 204 *
  // (1 - 2) = -204 and y = 174 * (1 - 0.5) = 87, the second tile of the lower row.
  const int column = (n - 1) % 5, row = (n - 1) / 5;
  const Vec2 at{(kTile.x + kGap) * (static_cast<float>(column) - 2),
                (kTile.y + kGap) * (static_cast<float>(row) - 0.5f)};
  GameObject& glow =
      card(s, &grid, "glow" + std::to_string(n), kCentre, at, {kTile.x + 14, kTile.y + 14}, palette::kAccent);
  // The highlight is 14 larger than the tile, which shows as a border 7 wide, and it must not
  // catch presses meant for the tile.
  glow.getComponent<Image>()->raycastTarget = false;
  // The array maps n to the component's separately named handles, so n must stay within 1 .. 10.
  Handle<GameObject>* glows[] = {&screen.glow1, &screen.glow2, &screen.glow3, &screen.glow4, &screen.glow5,
                                 &screen.glow6, &screen.glow7, &screen.glow8, &screen.glow9, &screen.glow10};
  *glows[n - 1] = glow;

  const std::string name = "levelButton" + std::to_string(n);
  GameObject& tile = plainButton(s, &grid, name, "", "", kCentre, at, kTile, ButtonStyle::Quiet);
  const std::string scene = scene_names::levelScene(n);
  // The listener keeps copies of the handle and the name because it runs after this function has
  // returned; if the screen is gone the handle yields null and the press does nothing.
  Handle<levelSelection> target(screen);
  tile.getComponent<Button>()->onClick.add(screen, [target, scene] {
    if (levelSelection* t = target.get()) t->SelectScene(scene);
  });
  text(s, &tile, name + "Caption", "LEVEL", {0.5f, 0}, {0, 18}, {160, 26}, 20, palette::kMutedText);
  text(s, &tile, name + "Number", std::to_string(n), kCentre, {0, -6}, {160, 64}, 58);
  GameObject& reward = s.createObject(name + "Reward", &tile);
  reward.addComponent<UiElement>().place({0.5f, 1}, {0, -10}, {150, 30});
  icon(s, &reward, name + "Coin", art::kCoin, {0, 0.5f}, {14, 0}, {26, 26}, Color::white());
  text(s, &reward, name + "Cash", std::to_string(UiController::rewardFor(scene).cash), {0, 0.5f}, {46, 0},
       {100, 28}, 22, palette::kGold, TextAlign::Left);

  GameObject& cover =
      ui::panel(s, &tile, "lock" + std::to_string(n), kCentre, {0, 0}, {0, 0}, {0.03f, 0.04f, 0.06f, 0.6f});
  cover.getComponent<Image>()->cornerRadius = 16;
  // The cover ignores presses, so a locked tile can still be selected and SelectScene gets its
  // name too.
  cover.getComponent<Image>()->raycastTarget = false;
  icon(s, &cover, "lock" + std::to_string(n) + "Icon", art::kLock, {1, 0}, {-10, 10}, {40, 40},
       {0.9f, 0.92f, 0.96f, 1});
  LevelTileLock& lock = tile.addComponent<LevelTileLock>();
  lock.levelNumber = n;
  lock.lockCover = cover;
}

}  // namespace

void buildLevelSelectionScene(Scene& s) {
  art::ensureMenuArt();
  auto [screen, audio, canvas] = ui_parts::menuScreen<levelSelection>(s, "levelSelection");
  // The top left stays clear for the banner the main menu asks for (320 x 50 points at the top left); on a
  // screen narrower than 16:9, where the banner reaches further down, the title and back button step below it.
  heading(s, &canvas, "levelSelectionTitle", "SELECT LEVEL", {0.5f, 0}, {0, 112}, 500)
      .addComponent<BannerClearance>()
      .sideways = false;
  button(s, &canvas, "backbtn", "", art::kBack, {0, 0}, {40, 116}, {64, 64}, screen, "backbtn",
         ButtonStyle::Secondary)
      .addComponent<BannerClearance>()
      .sideways = false;
  button(s, &canvas, "loadStore", "GARAGE", art::kSteering, {1, 0}, {-40, 40}, {220, 64}, screen, "loadStore",
         ButtonStyle::Secondary);

  GameObject& grid = s.createObject("levelGrid", &canvas);
  // With their highlights, five columns span 4 * 204 + 194 = 1010 and two rows 174 + 194 - 30 =
  // 338, so the tiles fit in 1100 x 340.
  grid.addComponent<UiElement>().place(kCentre, {0, 8}, {1100, 340});
  for (int n = 1; n <= scene_names::kPlayableLevels; ++n) levelTile(s, grid, screen, n);

  GameObject& next = button(s, &canvas, "NextButton", "PLAY", art::kPlay, {0.5f, 1}, {0, -48}, {340, 84},
                            screen, "LoadLevel");
  screen.NextButton = next;
  GameObject& locked =
      card(s, &canvas, "lockedButton", {0.5f, 1}, {0, -48}, {520, 84}, {0.2f, 0.22f, 0.27f, 0.95f});
  icon(s, &locked, "lockedButtonIcon", art::kLock, {0, 0.5f}, {44, 0}, {44, 44}, palette::kMutedText);
  text(s, &locked, "lockedButtonText", "LOCKED: finish the level before it", {0, 0.5f}, {84, 0}, {420, 40},
       26, palette::kMutedText, TextAlign::Left);
  // The notice has the same place as Play, so only one of the two should be active at a time; Play
  // shows first.
  locked.setActive(false);
  screen.lockedButton = locked;

  // Made last so that it lies over the tiles and buttons.
  screen.loadingbaar = ui_parts::loadingScreen(s, canvas, "loadingbaar", levelSelection::kLoadDelaySeconds,
                                               "Tip: the back key in a level pauses the game.");
}

}  // namespace offroad
