// Overlays drawn at the overlay scale: they grow with the window as the UI does and never shrink below their
// size in points on a dense display; what the GUI records is in screen pixels, what a script reads back
// (a dragged window) in its own units.
#include "platform/ui/Gui.h"

#include <gtest/gtest.h>

#include "app/DebugOverlay.h"
#include "app/NoticeOverlay.h"
#include "display/FPS3.h"
#include "platform/core/Screen.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

TEST(Gui, OverlayScaleFollowsTheWindowButNeverFallsBelowTheDisplaysDensity) {
  struct Case {
    int width, height;
    float dpi, scale;
  };
  const Case cases[] = {
      {1280, 720, 1, 1},   // the reference window
      {2560, 1440, 1, 2},  // a large window on an ordinary display
      {640, 360, 1, 1},    // a small window: the UI shrinks, overlays keep their size
      {640, 360, 2, 2},    // the same window on a dense display, in pixels
      {3840, 2160, 2, 3},  // fullscreen 4K: the window decides
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " + std::to_string(c.dpi));
    Screen screen;
    screen.setSize(c.width, c.height);
    screen.setDpiScale(c.dpi);
    EXPECT_FLOAT_EQ(Gui::overlayScale(screen), c.scale);
  }
}

TEST(Gui, AScaledWindowRecordsPixelsAndDragsInItsUnits) {
  Input input;
  Screen screen;
  Gui gui;
  gui.beginFrame(input, screen);
  gui.setScale(2);
  GuiStyle style;
  style.fontSize = 14;
  const Rect back = gui.window(7, {10, 10, 75, 50}, [&](int) { gui.label({5, 5, 20, 10}, "x", style); }, "");
  EXPECT_FLOAT_EQ(back.x, 10);
  ASSERT_EQ(gui.commands().size(), 2u);
  const GuiCommand& window = gui.commands()[0];
  EXPECT_FLOAT_EQ(window.rect.x, 20);
  EXPECT_FLOAT_EQ(window.rect.width, 150);
  EXPECT_FLOAT_EQ(window.scale, 2);
  const GuiCommand& label = gui.commands()[1];
  EXPECT_FLOAT_EQ(label.rect.x, 30);  // the window's corner plus 5 units
  EXPECT_FLOAT_EQ(label.rect.height, 20);
  EXPECT_FLOAT_EQ(label.style.fontSize, 28);

  // A finger drags the window 100 pixels right: 50 units.
  const float h = static_cast<float>(screen.height());
  Rect r{10, 10, 75, 50};
  auto frame = [&] {
    input.beginFrame();
    gui.beginFrame(input, screen);
    gui.setScale(2);
    r = gui.window(7, r, [&](int) { gui.dragWindow({0, 0, 75, 50}); }, "");
  };
  input.touchBegan(0, {40, h - 40});
  frame();
  input.touchMoved(0, {140, h - 40});
  frame();
  EXPECT_FLOAT_EQ(r.x, 60);
  EXPECT_FLOAT_EQ(r.y, 10);
}

TEST(Gui, EveryOverlayDrawsAtTheOverlayScale) {
  SceneFixture f;
  f.engine.addModule(std::make_unique<DebugOverlay>());
  f.engine.addModule(std::make_unique<NoticeOverlay>());
  f.load("track", [](Scene& s) { s.createObject("fps").addComponent<FPS3>(); });
  f.engine.screen().setSize(2560, 1440);
  f.engine.log().notice("Some settings could not be read.");
  f.engine.input().keyEvent(KeyCode::F1, true);
  f.frames(1);
  const GuiCommand* fps = nullptr;
  const GuiCommand* debug = nullptr;
  const GuiCommand* notice = nullptr;
  for (const GuiCommand& c : f.engine.gui().commands()) {
    if (c.kind != GuiCommand::Kind::Window) continue;
    if (c.windowId == 0) fps = &c;
    if (c.windowId == 9001) debug = &c;
    if (c.windowId == -100) notice = &c;
  }
  ASSERT_TRUE(fps && debug && notice);
  // Twice the reference window: the frame-rate window's (10, 10, 75, 50) doubles.
  EXPECT_FLOAT_EQ(fps->rect.x, 20);
  EXPECT_FLOAT_EQ(fps->rect.width, 150);
  // The debug overlay: 620 points wide, 10 from the right edge.
  EXPECT_FLOAT_EQ(debug->rect.width, 1240);
  EXPECT_FLOAT_EQ(debug->rect.x, 2560 - 1240 - 20);
  // A notice: 900 points wide, 58 high, centred.
  EXPECT_FLOAT_EQ(notice->rect.width, 1800);
  EXPECT_FLOAT_EQ(notice->rect.height, 116);
  EXPECT_FLOAT_EQ(notice->rect.x, 380);
}

}  // namespace
