// The showroom's orbit camera: its slow self-turn, drags that set its direction, zoom and pitch limits,
// the angle clamp, an unset target, and the tilt calibration.
#include "store/StoreLook.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

// The fixture owns the scene and its objects; the pointers are filled while the scene is built and
// merely refer to them, so they must not be used once another scene is loaded.
struct Orbit {
  SceneFixture f;
  StoreLook* look = nullptr;
  GameObject* camera = nullptr;
  GameObject* target = nullptr;
  /// A camera turned by `euler` degrees around a target at (0, 1, 0); `withTarget` false leaves it unset.
  explicit Orbit(Vec3 euler = {}, bool withTarget = true) {
    f.load("orbit", [&](Scene& s) {
      target = &s.createObject("target");
      target->transform().setPosition({0, 1, 0});
      camera = &s.createObject("camera");
      // Set before the script is added, so the starting yaw and pitch are in place whenever it
      // reads them.
      camera->transform().setEulerAngles(euler);
      look = &camera->addComponent<StoreLook>();
      if (withTarget) look->target = target->transform();
    });
  }
  Input& input() { return f.engine.input(); }
};

TEST(StoreLookTest, WithoutInputItTurnsByAFixedStepPerFrame) {
  Orbit o({20, 90, 0});
  o.f.frames(1);
  EXPECT_FLOAT_EQ(o.look->yaw(), 90 - 0.3f);
  EXPECT_NEAR(o.look->pitch(), 20, 1e-4);
  EXPECT_FLOAT_EQ(o.look->distance(), 12.5f);
  o.f.frames(9);
  // The step is 0.3 degrees per frame, not scaled by time: ten frames give 3 degrees.
  EXPECT_NEAR(o.look->yaw(), 90 - 3.f, 1e-3);
  // On its sphere, looking at the target.
  const Vec3 offset = o.camera->transform().position() - o.target->transform().position();
  EXPECT_NEAR(offset.length(), 12.5f, 1e-3);
  const Vec3 towards = (o.target->transform().position() - o.camera->transform().position()).normalized();
  // Both vectors have length 1, so a difference of length 0 means that the camera faces the target
  // exactly.
  EXPECT_NEAR((o.camera->transform().forward() - towards).length(), 0, 1e-4);
}

TEST(StoreLookTest, APitchAboveTheHorizonIsReportedNear360AndLimitedTo80) {
  // As -10 the pitch would lie inside the limits of -40 and 80. It is read back as 350, which is
  // within one full turn and so is not wrapped before it is limited.
  Orbit o({-10, 0, 0});
  o.f.frames(1);
  EXPECT_FLOAT_EQ(o.look->pitch(), 80) << "350 is above the upper limit";
}

TEST(StoreLookTest, DragsTurnFromWhereTheTouchBeganAndSetTheSlowTurn) {
  struct Case {
    const char* name;
    Vec2 to;
    bool right;
    float turnAfter;  // the self-turn step once the finger is lifted
  };
  // Worked through: 400 - 250 = 150 px gives 150 / -300 = -0.5, and the slow turn of -0.7 makes
  // -1.2 in that frame. To the left the signs flip to +1.2. Straight up has no sideways part, so
  // the yaw changes by -0.7 alone.
  const Case cases[] = {
      {"to the right", {400, 300}, true, -0.7f},
      {"to the left", {100, 300}, false, 0.7f},
      {"straight up counts as right", {250, 450}, true, -0.7f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Orbit o({10, 0, 0});
    o.f.frames(1);
    o.input().touchBegan(0, {250, 300});
    // The touch gets a frame of its own at its starting point, so the next frame sees a move
    // measured from there.
    o.f.frames(1);
    o.input().touchMoved(0, c.to);
    const float yawBefore = o.look->yaw();
    o.f.frames(1);
    // One moved frame: x += dx / -300, then the late step's slow turn.
    const float dx = c.to.x - 250;
    EXPECT_NEAR(o.look->yaw(), yawBefore + dx / -300.f + c.turnAfter, 1e-4);
    EXPECT_EQ(o.look->right, c.right);
    EXPECT_EQ(o.look->left, !c.right);
    EXPECT_EQ(o.look->upperRight, c.to.y >= 300);
    o.input().touchEnded(0, c.to);
    // Two frames let the lifted finger take effect before the yaw is noted, so the next frame's
    // change is the slow turn alone.
    o.f.frames(2);
    const float settled = o.look->yaw();
    o.f.frames(1);
    EXPECT_NEAR(o.look->yaw(), settled + c.turnAfter, 1e-4);
  }
}

TEST(StoreLookTest, DistanceAndPitchStayInsideTheirLimitsWhateverTheInput) {
  Orbit o({30, 0, 0});
  o.f.frames(1);
  // Scrolling up brings the camera nearer: 12.5 - 100 is held at the lower limit of 10, and the -3
  // below then moves it out to 13.
  o.input().addScroll(100);  // far nearer than allowed
  o.f.frames(1);
  EXPECT_FLOAT_EQ(o.look->distance(), 10);
  o.input().addScroll(-3);
  o.f.frames(1);
  EXPECT_FLOAT_EQ(o.look->distance(), 13);
  // Two fingers spread by 200 px in one frame: 2 units nearer.
  o.input().touchBegan(0, {500, 300});
  o.input().touchBegan(1, {700, 300});
  o.f.frames(1);
  // The gap grows from 200 to 400 px, so the distance goes from 13 to 11. That stays above the
  // limit of 10, so the clamp cannot hide a wrong step.
  o.input().touchMoved(0, {400, 300});
  o.input().touchMoved(1, {800, 300});
  o.f.frames(1);
  EXPECT_NEAR(o.look->distance(), 11, 1e-4);
  // A long drag upward pushes the pitch down past its lower limit.
  for (int i = 0; i < 60; ++i) {
    // The finger climbs 50 px per frame, to 3250 at the end, which is more than enough to take the
    // pitch from 30 down to -40.
    o.input().touchMoved(0, {400.f, 300.f + 50 * static_cast<float>(i)});
    o.f.frames(1);
  }
  EXPECT_FLOAT_EQ(o.look->pitch(), -40);
  const Vec3 offset = o.camera->transform().position() - o.target->transform().position();
  EXPECT_NEAR(offset.length(), o.look->distance(), 1e-3);
}

TEST(StoreLookTest, ClampAngleWrapsOnceThenLimits) {
  struct Case {
    float angle, min, max, want;
  };
  // One full turn is added or taken away at most once: -370 becomes -10, but -720 becomes -360 and
  // not 0, which the wide limits of that case let through. 350 is not past a full turn, so it is
  // limited to 80.
  const Case cases[] = {
      {-370, -40, 80, -10}, {370, -40, 80, 10},  {-720, -400, 400, -360},
      {350, -40, 80, 80},   {-50, -40, 80, -40}, {45, -40, 80, 45},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(StoreLook::ClampAngle(c.angle, c.min, c.max), c.want) << c.angle;
}

TEST(StoreLookTest, WithoutATargetTheCameraStaysThoughDragsStillCount) {
  Orbit o({10, 0, 0}, false);
  o.camera->transform().setPosition({3, 4, 5});
  o.f.frames(1);
  o.input().touchBegan(0, {100, 100});
  o.f.frames(1);
  o.input().touchMoved(0, {400, 100});
  o.f.frames(1);
  // The drag of 300 px gives 300 / -300 = -1. Nothing is added to it over three frames, so the
  // slow turn does not run without a target.
  EXPECT_NEAR(o.look->yaw(), -1, 1e-4);
  EXPECT_EQ(o.camera->transform().position(), (Vec3{3, 4, 5}));
}

TEST(StoreLookTest, TiltTurnsOnlyAwayFromTheCalibratedPose) {
  Orbit o({20, 0, 0});
  o.input().setAcceleration({0.3f, -0.8f, -0.5f});
  o.f.frames(1);
  EXPECT_FLOAT_EQ(o.look->yaw(), -0.3f) << "all-zero calibration: no tilt";
  // Takes the acceleration set above as the rest pose; readings are from then on turned so that
  // this pose has no x or y part.
  o.look->calibrateAccelerometer();
  const Vec3 rest = o.look->getAccelerometer(o.input().acceleration());
  EXPECT_NEAR(rest.x, 0, 1e-4);
  EXPECT_NEAR(rest.y, 0, 1e-4);
  // With x and y near 0 the length equals the size of z, so this line checks that z points the
  // negative way.
  EXPECT_NEAR(rest.z, -rest.length(), 1e-4);
  const float yaw = o.look->yaw(), pitch = o.look->pitch();
  o.f.frames(1);
  EXPECT_NEAR(o.look->yaw(), yaw - 0.3f, 1e-3) << "held as calibrated: the slow turn only";
  EXPECT_NEAR(o.look->pitch(), pitch, 1e-3);
}

TEST(StoreLookTest, ARigidBodyOnTheCameraHasItsRotationFrozen) {
  SceneFixture f;
  Rigidbody* body = nullptr;
  f.load("orbit", [&](Scene& s) {
    GameObject& camera = s.createObject("camera");
    // Added ahead of StoreLook, so the body is already on the object when the script looks for it.
    body = &camera.addComponent<Rigidbody>();
    camera.addComponent<StoreLook>();
  });
  f.frames(1);
  EXPECT_TRUE(body->freezeRotation());
}

}  // namespace
