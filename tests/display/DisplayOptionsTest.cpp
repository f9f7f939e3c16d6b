/*
 * Checks the display options by running each component in a small scene and reading back what it
 * changed. Key and touch events go into the engine's input, frames are then run so the component
 * can react, and the screen size, the overlay's fields or the drawn GUI commands show the result.
 * The number format and the colour bands are checked directly, without a scene.
 */
#include <gtest/gtest.h>

#include "display/FPS3.h"
#include "display/FullScreenOption.h"
#include "platform/ui/Gui.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

TEST(FullScreenOption, F5TogglesFullscreenAtTheDisplaysSizeAndBackToA1280WindowOnlyWhenItGoesDown) {
  SceneFixture f;
  f.engine.screen().setDisplaySize(2560, 1440);
  f.load("s", [](Scene& s) { s.createObject("o").addComponent<FullScreenOption>(); });
  f.frames(1);
  const Screen& screen = f.engine.screen();
  for (KeyCode other : {KeyCode::F4, KeyCode::F6, KeyCode::Escape}) f.tap(other);
  EXPECT_FALSE(screen.fullScreen());

  // The key stays down over five frames, so a toggle on every held frame would flip the screen
  // five times.
  f.engine.input().keyEvent(KeyCode::F5, true);
  f.frames(5);  // held: one toggle
  EXPECT_TRUE(screen.fullScreen());
  EXPECT_EQ(screen.width(), 2560);
  EXPECT_EQ(screen.height(), 1440);
  // The release gets its own frame, so that the tap after it counts as a new press.
  f.engine.input().keyEvent(KeyCode::F5, false);
  f.frames(1);
  f.tap(KeyCode::F5);
  EXPECT_FALSE(screen.fullScreen());
  EXPECT_EQ(screen.width(), 1280);
  EXPECT_EQ(screen.height(), 720);
}

TEST(FPS3, FormatsWithClampedDecimalsAndColoursByRate) {
  struct Case {
    float fps;
    int decimals;
    const char* text;
    Color color;
  };
  // Green starts at exactly 30, red covers rates above 10, and 10 itself is already yellow.
  // Decimals are held to 0 to 10: -3 prints "0" and 14 prints ten digits.
  const Case cases[] = {
      {60, 0, "60", Color::green()},          {59.94f, 1, "59.9", Color::green()},
      {30, 1, "30.0", Color::green()},        {29.9f, 1, "29.9", Color::red()},
      {10.5f, 1, "10.5", Color::red()},       {10, 1, "10.0", Color::yellow()},
      {0, -3, "0", Color::yellow()},          {1.5f, 14, "1.5000000000", Color::yellow()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    EXPECT_EQ(FPS3::format(k.fps, k.decimals), k.text);
    EXPECT_EQ(FPS3::colorFor(k.fps), k.color);
  }
}

TEST(FPS3, FirstSampleIsZeroThenTheMeasuredRateInItsWindow) {
  SceneFixture f;
  FPS3* overlay = nullptr;
  f.load("s", [&](Scene& s) { overlay = &s.createObject("o").addComponent<FPS3>(); });
  f.frames(1);
  EXPECT_EQ(overlay->sampleText(), "0.0");
  EXPECT_EQ(overlay->sampleColor(), Color::yellow());
  // Long enough for a measured sample to replace the initial zero.
  f.simulate(1.2f);
  EXPECT_EQ(overlay->sampleText(), "60.0");
  EXPECT_EQ(overlay->sampleColor(), Color::green());
  bool labelled = false;
  for (const GuiCommand& c : f.engine.gui().commands()) labelled |= c.text == "60.0 FPS" && c.color == Color::green();
  EXPECT_TRUE(labelled);

  overlay->updateColor = false;
  f.frames(1);
  for (const GuiCommand& c : f.engine.gui().commands()) EXPECT_EQ(c.color, Color::white());
}

TEST(FPS3, DragsOnlyWhenAllowed) {
  for (bool allow : {true, false}) {
    SCOPED_TRACE(allow);
    SceneFixture f;
    FPS3* overlay = nullptr;
    f.load("s", [&](Scene& s) { overlay = &s.createObject("o").addComponent<FPS3>(); });
    overlay->allowDrag = allow;
    f.frames(1);
    // Finger 0 goes down inside the window (touch origin bottom left) and moves 100 pixels right.
    const float y = static_cast<float>(f.engine.screen().height()) - 30;
    // Each touch step gets a frame of its own, so the overlay sees press, move and release in
    // turn; x goes from 10 to 110.
    f.engine.input().touchBegan(0, {40, y});
    f.frames(1);
    f.engine.input().touchMoved(0, {140, y});
    f.frames(1);
    f.engine.input().touchEnded(0, {140, y});
    f.frames(1);
    EXPECT_FLOAT_EQ(overlay->startRect.x, allow ? 110 : 10);
  }
}

}  // namespace
