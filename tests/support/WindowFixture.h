#pragma once
// A scene fixture with the real window and renderer (under Xvfb on CI), drawing at a fixed resolution scale
// so pictures do not follow the machine's load. Tests skip themselves when there is no display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/scene/Picture.h"
#include "support/SceneFixture.h"

namespace offroad::testing {

class WindowFixture : public ::testing::Test {
 protected:
  /// The window's size in pixels; tests may set other values before SetUp.
  int width = 640, height = 360;

  void SetUp() override {
    if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
      GTEST_SKIP() << "no DISPLAY: start Xvfb to run the window tests";
    WindowSettings ws;
    ws.width = width;
    ws.height = height;
    ws.hidden = true;
    ws.vsync = false;
    std::string error;
    std::unique_ptr<Renderer> r = Renderer::create(ws, f.log(), error);
    ASSERT_TRUE(r) << error;
    renderer = r.get();
    RenderQuality fixed;
    fixed.automaticResolution = false;
    renderer->setQuality(fixed);
    f.engine.addModule(std::move(r));
  }

  /// What the window shows now.
  Picture shot() {
    Picture p;
    std::string error;
    EXPECT_TRUE(renderer->capture(p, &error)) << error;
    return p;
  }

  static float difference(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
  }
  static float brightness(const Color& c) { return c.r + c.g + c.b; }

  SceneFixture f;
  Renderer* renderer = nullptr;
};

}  // namespace offroad::testing
