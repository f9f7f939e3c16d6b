// The path mover animals walk with: steady speed along world points, loop, ping-pong or once, facing its way,
// and pauses with or without an end.
#include "platform/scene/WaypointMover.h"

#include <gtest/gtest.h>

#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

class WaypointMoverTest : public ::testing::Test {
 protected:
  WaypointMover& mover(std::vector<Vec3> path, float speed, PathWrap wrap) {
    WaypointMover& m = scene->createObject("walker").addComponent<WaypointMover>();
    m.path = std::move(path);
    m.speed = speed;
    m.wrap = wrap;
    m.turnSpeed = 0;
    return m;
  }
  Vec3 at(const WaypointMover& m) const { return m.transform().position(); }
  void seconds(float s) { f.frames(static_cast<int>(s / f.frameTime + 0.5f)); }

  SceneFixture f;
  Scene* scene = &f.load("mover", [](Scene&) {});
};

void expectNear(const Vec3& got, const Vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3f);
  EXPECT_NEAR(got.y, want.y, 1e-3f);
  EXPECT_NEAR(got.z, want.z, 1e-3f);
}

TEST_F(WaypointMoverTest, WalksRoundALoopAtItsSpeedFacingItsWay) {
  f.frameTime = 0.05f;
  // A 10 m square walked at 5 m/s: 8 s a round.
  WaypointMover& m = mover({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}}, 5, PathWrap::Loop);
  f.frames(1);  // starts on the first point, then walks one frame
  seconds(1.95f);
  expectNear(at(m), {0, 0, 10});
  seconds(1);
  expectNear(at(m), {5, 0, 10});
  EXPECT_NEAR(m.transform().eulerAngles().y, 90, 0.01f) << "faces +x";
  seconds(5);
  expectNear(at(m), {0, 0, 0});  // the closing side brings it home
  EXPECT_NEAR(m.transform().eulerAngles().y, 270, 0.01f);
}

TEST_F(WaypointMoverTest, PingPongTurnsAtTheEndsAndOnceStopsAtTheLastPoint) {
  f.frameTime = 0.05f;
  WaypointMover& there = mover({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 10, PathWrap::PingPong);
  WaypointMover& once = mover({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}}, 10, PathWrap::Once);
  f.frames(1);
  seconds(2.95f);  // 30 m: out to 20 and back to 10
  expectNear(at(there), {0, 0, 10});
  EXPECT_EQ(there.targetIndex(), 0);
  expectNear(at(once), {0, 0, 20});
  EXPECT_TRUE(once.isFinished());
  seconds(1.5f);  // 45 m: back at the start and 5 m out again
  expectNear(at(there), {0, 0, 5});
  expectNear(at(once), {0, 0, 20});
}

TEST_F(WaypointMoverTest, APauseOfZeroHoldsUntilResumedAndATimedOneEndsByItself) {
  f.frameTime = 0.05f;
  WaypointMover& held = mover({{0, 0, 0}, {0, 0, 100}}, 2, PathWrap::Loop);
  WaypointMover& timed = mover({{0, 0, 0}, {0, 0, 100}}, 2, PathWrap::Loop);
  f.frames(1);
  seconds(0.95f);  // 2 m out
  held.pause(0);
  timed.pause(2);
  seconds(5);
  EXPECT_TRUE(held.isPaused());
  expectNear(at(held), {0, 0, 2});
  EXPECT_FALSE(timed.isPaused());
  expectNear(at(timed), {0, 0, 8});  // stood 2 s, walked 3 s
  held.resume();
  seconds(1);
  expectNear(at(held), {0, 0, 4});
}

TEST_F(WaypointMoverTest, ImpossibleSettingsAreNamed) {
  struct Case {
    std::vector<Vec3> path;
    float speed;
    const char* problem;
  };
  const Case cases[] = {
      {{}, 1, "the path has no points"},
      {{{0, 0, 0}}, -1, "speed must be 0 or more metres per second"},
      {{{0, 0, 0}}, 0, ""},  // standing still on one point is allowed
  };
  for (const Case& k : cases) {
    WaypointMover m;
    m.path = k.path;
    m.speed = k.speed;
    EXPECT_EQ(m.validate(), k.problem);
  }
}

}  // namespace
