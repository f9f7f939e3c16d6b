// Every panel a player meets, on a 16:9, a 4:3 and a 16:10 screen: each button it shows lies inside the
// window and no two of them overlap (a button holding another, like a tile and its art, is one control).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiElement.h"
#include "support/GameScreens.h"

using namespace offroad;
using offroad::testing::GameScreens;

namespace {

struct Shown {
  std::string panel;
  /// Switched on inside the panel before the look (a settings page), else empty.
  std::string page;
};

bool overlap(const Rect& a, const Rect& b) {
  // Touching edges are not an overlap; a fraction of a pixel from rounding is not either.
  constexpr float slack = 0.5f;
  return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
         b.y + slack < a.y + a.height;
}

void expectButtonsInsideAndApart(GameScreens& game, const Shown& shown, int width, int height) {
  SCOPED_TRACE(shown.panel + " " + shown.page);
  GameObject& panel = game.object(shown.panel);
  panel.setActive(true);
  if (!shown.page.empty())
    for (const char* page : {"soundPage", "controlsPage", "graphicsPage"}) game.object(page).setActive(page == shown.page);
  game.f.frames(1);
  const Screen& screen = game.f.engine.screen();
  std::vector<Button*> buttons;
  for (Button* b : panel.getComponentsInChildren<Button>())
    if (b->gameObject().activeInHierarchy()) buttons.push_back(b);
  ASSERT_FALSE(buttons.empty());
  for (size_t i = 0; i < buttons.size(); ++i) {
    const GameObject& a = buttons[i]->gameObject();
    const Rect ra = a.getComponent<UiElement>()->screenRect(screen);
    EXPECT_TRUE(ra.x >= -0.5f && ra.y >= -0.5f && ra.x + ra.width <= width + 0.5f && ra.y + ra.height <= height + 0.5f)
        << a.name << " leaves the window";
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const GameObject& b = buttons[j]->gameObject();
      if (a.transform().isChildOf(b.transform()) || b.transform().isChildOf(a.transform())) continue;
      EXPECT_FALSE(overlap(ra, b.getComponent<UiElement>()->screenRect(screen))) << a.name << " and " << b.name;
    }
  }
  panel.setActive(false);
}

TEST(PanelLayout, EveryPanelsButtonsLieInsideTheWindowAndApart) {
  const std::vector<Shown> menu = {{"menupanel", ""}, {"settingpanel", ""}, {"quitpanel", ""}, {"moregamePanle", ""}};
  const std::vector<Shown> level = {{"objectivePanel", ""},  {"levelpaused", ""},     {"levelFailed", ""},
                                    {"levelcomplete", ""},   {"watchVideoPanel", ""}, {"settingsPanel", "soundPage"},
                                    {"settingsPanel", "controlsPage"}, {"settingsPanel", "graphicsPage"}};
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1024, 768}, std::pair{1440, 900}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    GameScreens game;
    game.f.engine.screen().setSize(width, height);
    game.open("mainMenu");
    for (const Shown& s : menu) expectButtonsInsideAndApart(game, s, width, height);
    game.open("menuAlt");
    for (const char* panel : {"SettingsPanel", "QuitPanel"}) expectButtonsInsideAndApart(game, {panel, ""}, width, height);
    game.open("store");
    for (const char* panel : {"mainPanel", "readyPanel", "LessCashUIPanel", "earnCashpanel", "VideoNotFoundPanel"})
      expectButtonsInsideAndApart(game, {panel, ""}, width, height);
    game.open("level1");
    for (const Shown& s : level) expectButtonsInsideAndApart(game, s, width, height);
  }
}

}  // namespace
