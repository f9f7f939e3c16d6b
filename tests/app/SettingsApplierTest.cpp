// The window applies the player's settings as the settings screen changes them: the renderer's quality (one
// mapping), the frame cap and the bindings, once per change.
#include "app/SettingsApplier.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/render/Renderer.h"
#include "platform/render/SdlInput.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

TEST(SettingsApplier, TheRendererDrawsWhatTheGraphicsPageChose) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY";
  SceneFixture f;
  WindowSettings ws;
  ws.width = 160;
  ws.height = 120;
  ws.hidden = true;
  ws.vsync = false;
  std::string error;
  std::unique_ptr<Renderer> renderer = Renderer::create(ws, f.log(), error);
  ASSERT_TRUE(renderer) << error;
  SdlInput input(f.engine.input());
  SettingsApplier applier(f.engine, *renderer, input);
  GraphicsSettings& g = f.engine.userSettings().edit().graphics;
  g.shadowResolution = 2048;
  g.resolutionScale = 0.8f;
  g.automaticResolution = false;
  int frameCap = 75;  // from the command line: stays until the settings change
  applier.apply(frameCap);
  EXPECT_TRUE(renderer->quality().shadows);
  EXPECT_EQ(renderer->quality().shadowMapSize, 2048);
  EXPECT_FLOAT_EQ(renderer->quality().resolutionScale, 0.8f);
  EXPECT_FALSE(renderer->quality().automaticResolution);
  EXPECT_EQ(frameCap, 75);

  // The screen switches shadows off, caps the frames and rebinds the hand brake.
  UserSettings& s = f.engine.userSettings().edit();
  s.graphics.shadowResolution = 0;
  s.graphics.frameCap = 30;
  s.bindings.bindKey(DriveAction::HandBrake, keys::Return);
  applier.apply(frameCap);
  EXPECT_FALSE(renderer->quality().shadows);
  EXPECT_EQ(frameCap, 30);
  EXPECT_EQ(input.actions().bindings()[DriveAction::HandBrake].keys.front(), keys::Return);

  // Nothing changed since: the loop's cap is left as the loop set it.
  frameCap = 0;
  applier.apply(frameCap);
  EXPECT_EQ(frameCap, 0);
}

}  // namespace
