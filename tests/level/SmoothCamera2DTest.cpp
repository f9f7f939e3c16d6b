// The follow cameras: they glide until the target shows at their viewport point, never turn, and leave
// their parent when they start. SmoothCamera2DNew must behave exactly as SmoothCamera2D.
#include "level/SmoothCamera2D.h"

#include <gtest/gtest.h>

#include <functional>

#include "level/SmoothCamera2DNew.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

using AddFollow = std::function<SmoothCamera2D&(GameObject&)>;

const std::pair<const char*, AddFollow> kClasses[] = {
    {"SmoothCamera2D", [](GameObject& o) -> SmoothCamera2D& { return o.addComponent<SmoothCamera2D>(); }},
    {"SmoothCamera2DNew",
     [](GameObject& o) -> SmoothCamera2D& { return o.addComponent<SmoothCamera2DNew>(); }},
};

struct Rig {
  GameObject* camera = nullptr;
  GameObject* target = nullptr;
  SmoothCamera2D* follow = nullptr;
};

// A camera at the origin looking along +z (60 degrees, 16:9) and a target object.
Rig build(SceneFixture& f, const AddFollow& add, const Vec3& targetAt, bool withTarget = true) {
  Rig r;
  f.load("follow", [&](Scene& s) {
    r.camera = &s.createObject("camera");
    r.camera->addComponent<Camera>();
    r.follow = &add(*r.camera);
    r.target = &s.createObject("target");
    r.target->transform().setPosition(targetAt);
    if (withTarget) r.follow->target = r.target->transform();
  });
  return r;
}

TEST(SmoothCamera2DTest, CentresTheTargetWithoutTurning) {
  for (const auto& [name, add] : kClasses) {
    SceneFixture f;
    Rig r = build(f, add, {3, 2, 10});
    r.follow->x = r.follow->y = 0.5f;
    r.follow->z = 10;
    f.frames(1);
    // One frame glides part of the way: a spring, not a jump.
    const Vec3 first = r.camera->transform().position();
    EXPECT_GT(first.x, 0.01f) << name;
    EXPECT_LT(first.x, 2.9f) << name;
    f.simulate(3);
    const Vec3 p = r.camera->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-3) << name;
    EXPECT_NEAR(p.y, 2, 1e-3) << name;
    EXPECT_NEAR(p.z, 0, 1e-3) << name;
    EXPECT_EQ(r.camera->transform().rotation(), Quat::identity()) << name;
  }
}

TEST(SmoothCamera2DTest, DefaultsPutTheTargetInTheLowerLeftCorner) {
  for (const auto& [name, add] : kClasses) {
    SceneFixture f;
    Rig r = build(f, add, {0, 0, 10});
    f.simulate(3);
    // Viewport (0, 0) at 0.5 in front: half height tan(30 deg) x 0.5 = 0.288675, half width x 16/9 =
    // 0.513200; the camera ends where that corner point lies on the target.
    const Vec3 p = r.camera->transform().position();
    EXPECT_NEAR(p.x, 0.513200f, 1e-3) << name;
    EXPECT_NEAR(p.y, 0.288675f, 1e-3) << name;
    EXPECT_NEAR(p.z, 9.5f, 1e-3) << name;
  }
}

TEST(SmoothCamera2DTest, WithoutTargetStaysAndDetachesFromItsParentAtStart) {
  for (const auto& [name, addFollower] : kClasses) {
    const auto& add = addFollower;  // a lambda may not name a structured binding in clang 14
    SceneFixture f;
    GameObject* camera = nullptr;
    f.load("follow", [&](Scene& s) {
      GameObject& parent = s.createObject("rig");
      parent.transform().setPosition({5, 1, 0});
      camera = &s.createObject("camera", &parent);
      camera->transform().setLocalPosition({1, 0, 0});
      camera->addComponent<Camera>();
      add(*camera);
    });
    f.frames(10);
    EXPECT_EQ(camera->transform().parent(), nullptr) << name;
    const Vec3 p = camera->transform().position();
    EXPECT_FLOAT_EQ(p.x, 6) << name;
    EXPECT_FLOAT_EQ(p.y, 1) << name;
  }
}

TEST(SmoothCamera2DTest, ARemovedTargetStopsTheFollow) {
  SceneFixture f;
  Rig r = build(f, kClasses[0].second, {4, 0, 0});
  f.frames(3);
  f.scene().removeObject(*r.target);
  f.frames(1);
  const Vec3 stopped = r.camera->transform().position();
  f.frames(30);
  EXPECT_EQ(r.camera->transform().position(), stopped);
}

}  // namespace
