// The windowed loop: refuses clearly without a display, and under one runs the same frames as headless with
// the renderer added to the engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/WindowLoop.h"
#include "platform/render/Renderer.h"
#include "support/EnvironmentOverride.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::EnvironmentOverride;
using offroad::testing::SceneFixture;

namespace {

TEST(WindowLoop, WithoutADisplayExitsWithTwoAndSuggestsHeadless) {
  // X11 without a display to talk to; naming the driver keeps SDL from trying the console's own (KMS).
  EnvironmentOverride display("DISPLAY", nullptr), driver("SDL_VIDEODRIVER", "x11");
  SceneFixture f;
  f.load("empty", [](Scene&) {});
  ::testing::internal::CaptureStderr();
  const int code = runWindowed(f.engine, {});
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_EQ(f.engine.findModule<Renderer>(), nullptr);
  const long before = f.engine.time().frameCount();
  f.frames(2);  // the engine goes on working headless
  EXPECT_EQ(f.engine.time().frameCount(), before + 2);
  EXPECT_EQ(f.engine.scenes().activeName(), "empty");
}

TEST(WindowLoop, RunsFramesInAWindowAndReportsFrameTimes) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) GTEST_SKIP() << "no DISPLAY";
  SceneFixture f;
  f.load("empty", [](Scene&) {});
  WindowOptions o;
  o.width = 320;
  o.height = 200;
  o.hidden = true;
  o.vsync = false;
  o.maxFrames = 5;
  o.stats = true;
  ::testing::internal::CaptureStdout();
  const int code = runWindowed(f.engine, o);
  const std::string out = ::testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  EXPECT_EQ(f.engine.time().frameCount(), 5);
  EXPECT_NE(out.find("frames 5: median"), std::string::npos) << out;
  EXPECT_NE(out.find("p99"), std::string::npos) << out;
  ASSERT_NE(f.engine.findModule<Renderer>(), nullptr);
  // The screen follows the window.
  EXPECT_EQ(f.engine.screen().width(), 320);
  EXPECT_EQ(f.engine.screen().height(), 200);
}

}  // namespace
