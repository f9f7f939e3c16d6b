/*
 * Runs the overlay as an engine module on the level1 screen, feeds it key events and frames, then
 * checks the lines it builds and the draw commands left in the gui.
 */
#include "app/DebugOverlay.h"

#include <gtest/gtest.h>

#include "platform/ui/Gui.h"
#include "support/GameScreens.h"

using namespace offroad;

TEST(DebugOverlay, F1ShowsTheScriptsAndTheirFieldsAndHidesThemAgain) {
  offroad::testing::GameScreens game;
  offroad::testing::SceneFixture& f = game.f;
  auto& overlay = static_cast<DebugOverlay&>(f.engine.addModule(std::make_unique<DebugOverlay>()));
  game.open("level1");
  EXPECT_FALSE(overlay.visible());

  f.engine.input().keyEvent(KeyCode::F1, true);
  f.frames(1);
  ASSERT_TRUE(overlay.visible());
  EXPECT_NE(overlay.lines().front().find("scene level1"), std::string::npos);
  bool controllerShown = false;
  for (const auto& line : overlay.lines()) controllerShown |= line.find("LevelController / UiController  respCount=0") == 0;
  EXPECT_TRUE(controllerShown);
  EXPECT_FALSE(f.engine.gui().commands().empty());

  // The key goes up for a frame before it goes down again, so the second down counts as a new
  // press.
  f.engine.input().keyEvent(KeyCode::F1, false);
  f.frames(1);
  f.engine.input().keyEvent(KeyCode::F1, true);
  f.frames(1);
  EXPECT_FALSE(overlay.visible());
  EXPECT_TRUE(f.engine.gui().commands().empty());
}
