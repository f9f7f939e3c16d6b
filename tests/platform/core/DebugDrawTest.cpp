// Debug lines: kept only while enabled; a frame's own lines last for it, physics-step lines until the next step.
#include "platform/core/DebugDraw.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "support/SceneFixture.h"

namespace offroad::testing {
namespace {

TEST(DebugDraw, RecordsOnlyWhileEnabledAndClears) {
  DebugDraw d;
  d.line({0, 0, 0}, {1, 0, 0}, Color::red());
  EXPECT_TRUE(d.lines().empty()) << "disabled by default";
  d.enabled = true;
  d.line({0, 0, 0}, {1, 2, 3}, Color::red());
  d.line({4, 5, 6}, {7, 8, 9}, Color::green());
  ASSERT_EQ(d.lines().size(), 2u);
  EXPECT_EQ(d.lines()[0].to, (Vec3{1, 2, 3}));
  EXPECT_EQ(d.lines()[0].color, Color::red());
  EXPECT_EQ(d.lines()[1].from, (Vec3{4, 5, 6}));
  EXPECT_EQ(d.lines()[1].color, Color::green());
  d.enabled = false;
  d.line({0, 0, 0}, {1, 0, 0}, Color::white());
  EXPECT_EQ(d.lines().size(), 2u) << "turning it off keeps what was recorded, adds nothing";
  d.clear();
  EXPECT_TRUE(d.lines().empty());
}

// Draws one line per physics step and one per frame step, and notes what it found at the first physics step.
struct LineDrawer final : Script {
  size_t seenAtFirstStep = 99;
  bool firstStepOfFrame = true;
  void fixedUpdate() override {
    DebugDraw& d = engine().debugDraw();
    if (firstStepOfFrame) seenAtFirstStep = d.lines().size();
    firstStepOfFrame = false;
    d.line({0, 0, 0}, {0, 1, 0}, Color::red());
  }
  void update() override {
    firstStepOfFrame = true;
    engine().debugDraw().line({0, 0, 0}, {1, 0, 0}, Color::white());
  }
};

TEST(DebugDraw, EachFrameWithPhysicsStepsStartsAfresh) {
  SceneFixture f;
  f.frameTime = 0.04f;  // two physics steps per frame
  LineDrawer* drawer = nullptr;
  f.load("lines", [&](Scene& s) { drawer = &s.createObject("drawer").addComponent<LineDrawer>(); });
  DebugDraw& d = f.engine.debugDraw();
  f.frames(1);
  EXPECT_TRUE(d.lines().empty());
  d.enabled = true;
  d.line({9, 9, 9}, {9, 9, 8}, Color::green());  // drawn outside a frame: gone by the next one's physics
  for (int frame = 0; frame < 3; ++frame) {
    f.frames(1);
    EXPECT_EQ(drawer->seenAtFirstStep, 0u) << "frame " << frame;
    ASSERT_EQ(d.lines().size(), 3u) << "frame " << frame << ": two steps and one frame step";
    EXPECT_EQ(d.lines()[0].color, Color::red());
    EXPECT_EQ(d.lines()[2].color, Color::white());
  }
}

TEST(DebugDraw, PhysicsStepLinesStayThroughFramesWithoutAStep) {
  SceneFixture f;
  f.frameTime = 0.01f;  // a physics step every other frame
  f.load("lines", [](Scene& s) { s.createObject("drawer").addComponent<LineDrawer>(); });
  DebugDraw& d = f.engine.debugDraw();
  d.enabled = true;
  f.frames(2);  // the first physics step falls in the second frame
  for (int frame = 0; frame < 6; ++frame) {
    f.frames(1);
    ASSERT_EQ(d.lines().size(), 2u) << "frame " << frame << ": the last step's line and this frame's";
    EXPECT_EQ(d.lines()[0].color, Color::red());
    EXPECT_EQ(d.lines()[1].color, Color::white());
  }
}

}  // namespace
}  // namespace offroad::testing
