// A crash shows: after a hard knock on the nose the window draws the body dented there, and nowhere else.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/save/SaveRecord.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/RenderSettings.h"
#include "state/SaveKeys.h"
#include "support/WindowFixture.h"

using namespace offroad;

namespace {

class VehicleDentRender : public offroad::testing::WindowFixture {};

TEST_F(VehicleDentRender, AHardKnockOnTheNoseShowsAsADentThere) {
  const std::vector<VehicleTuningResult> tunings = VehicleTuningFile::load(VehicleTuningFile::defaultPath());
  ASSERT_FALSE(tunings.empty());
  ASSERT_TRUE(tunings[0].ok()) << tunings[0].error;
  const VehicleTuning& t = tunings[0].tuning;
  f.engine.save().setString(save_keys::kSound, "On");
  VehicleController* car = nullptr;
  f.load("dent", [&](Scene& s) {
    s.system<RenderSettings>().fog = false;
    s.system<RenderSettings>().cloudCover = 0;
    GameObject& sun = s.createObject("sun");
    sun.transform().setRotation(Quat::lookRotation(Vec3{-0.3f, -0.8f, -0.5f}.normalized()));
    sun.addComponent<Light>().type = LightType::Directional;
    // In front of the vehicle and to its left, looking at its nose.
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({-2.5f, 1.8f, t.bodySize.z / 2 + 3.5f});
    cam.transform().lookAt({0, 0.4f, t.bodySize.z / 2});
    cam.addComponent<Camera>().fieldOfView = 40;
    GameObject& ground = s.createObject("ground");
    ground.transform().setPosition({0, -t.groundClearance, 0});
    ground.addComponent<MeshFilter>().setMesh(MeshShapes::plane(40, 40, 4, 4, {0.5f, 0.5f, 0.5f, 1}));
    ground.addComponent<MeshRenderer>();
    const VehicleBuildResult built = VehiclePrefab::build(s, t, {0, 0, 0});
    ASSERT_TRUE(built.ok()) << built.error;
    built.vehicle->setActive(true);
    built.vehicle->getComponent<Rigidbody>()->setIsKinematic(true);
    car = built.vehicle->getComponent<VehicleController>();
  });
  ASSERT_NE(car, nullptr);
  f.frames(2);
  const Picture before = shot();

  // Head-on into something at 15 m/s, on the nose's left half: the body's foremost vertex left of the middle.
  MeshFilter* body = car->chassis ? car->chassis->getComponent<MeshFilter>() : nullptr;
  ASSERT_NE(body, nullptr);
  const std::vector<Vec3>& verts = body->mesh().vertices();
  Vec3 nose = verts.front();
  for (const Vec3& v : verts)
    if (v.x < -0.2f && v.y > 0.3f && v.z > nose.z) nose = v;
  const Vec3 hitPoint = body->transform().transformPoint(nose);
  Collision hit;
  hit.relativeVelocity = car->transform().forward() * -15.f;
  hit.contacts.push_back({hitPoint, car->transform().forward() * -1.f});
  car->useDamage = true;
  car->onCollisionEnter(hit);
  const Picture after = shot();

  // Pixels that changed, near the knock and far from it (the rear half of the picture's vehicle is the
  // other side of the body: the tail lies well beyond the dent's half-metre reach).
  const Camera& view = *f.scene().find("Main Camera")->getComponent<Camera>();
  const Vec3 at = view.worldToViewportPoint(hitPoint);
  const int cx = static_cast<int>(at.x * width), cy = static_cast<int>((1 - at.y) * height);
  int near = 0, far = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (difference(before.pixel(x, y), after.pixel(x, y)) < 0.1f) continue;
      const int d = std::max(std::abs(x - cx), std::abs(y - cy));
      if (d <= 60) ++near;
      else if (d > 160) ++far;
    }
  EXPECT_GT(near, 150) << "the dent at pixel " << cx << ", " << cy << " does not show";
  EXPECT_LT(far, 20) << "the body changed far from the knock";
}

}  // namespace
