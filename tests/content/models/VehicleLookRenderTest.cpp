// The five vehicles as the window draws them: each its own shape from the same camera, and each with its
// shadow on the ground.
#include <gtest/gtest.h>

#include <vector>

#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "platform/core/Scene.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/RenderSettings.h"
#include "support/WindowFixture.h"

using namespace offroad;

namespace {

class VehicleLookRender : public offroad::testing::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    for (const VehicleTuningResult& r : VehicleTuningFile::load(VehicleTuningFile::defaultPath())) {
      ASSERT_TRUE(r.ok()) << r.error;
      tunings.push_back(r.tuning);
    }
    ASSERT_EQ(tunings.size(), 5u);
  }

  /// A grey ground under a low sun from the vehicle's far side, so its shadow falls towards the camera; the
  /// vehicle `index` (or none) standing at the origin.
  void show(int index) {
    const VehicleTuning* t = index >= 0 ? &tunings[static_cast<size_t>(index)] : nullptr;
    f.load("vehicle" + std::to_string(index), [t](Scene& s) {
      s.system<RenderSettings>().fog = false;
      s.system<RenderSettings>().cloudCover = 0;
      GameObject& sun = s.createObject("sun");
      sun.transform().setRotation(Quat::lookRotation(Vec3{0.8f, -0.6f, 0}.normalized()));
      sun.addComponent<Light>().type = LightType::Directional;
      GameObject& cam = s.createObject("Main Camera");
      cam.transform().setPosition({8, 5, 3});
      cam.transform().lookAt({0, 0.3f, 0});
      cam.addComponent<Camera>().fieldOfView = 45;
      GameObject& ground = s.createObject("ground");
      ground.addComponent<MeshFilter>().setMesh(MeshShapes::plane(80, 80, 8, 8, {0.55f, 0.55f, 0.55f, 1}));
      ground.addComponent<MeshRenderer>();
      if (t) {
        ground.transform().setPosition({0, -t->groundClearance, 0});
        VehiclePrefab::buildModel(s, *t, t->name, nullptr);
      } else {
        ground.transform().setPosition({0, -0.35f, 0});
      }
    });
    f.frames(1);
  }

  /// Pixel of a world point in the camera's view.
  std::pair<int, int> pixelOf(const Vec3& world) {
    const Camera& cam = *f.scene().find("Main Camera")->getComponent<Camera>();
    const Vec3 v = cam.worldToViewportPoint(world);
    return {static_cast<int>(v.x * width), static_cast<int>((1 - v.y) * height)};
  }

  std::vector<VehicleTuning> tunings;
};

TEST_F(VehicleLookRender, TheFiveVehiclesDifferInSilhouette) {
  show(-1);
  const Picture empty = shot();
  std::vector<std::vector<bool>> masks;
  for (int i = 0; i < 5; ++i) {
    show(i);
    const Picture p = shot();
    std::vector<bool> mask(static_cast<size_t>(width) * height);
    int covered = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The vehicle, not its shadow: shadows only darken the grey, the vehicle changes its hue or is far
        // brighter or darker.
        const Color a = p.pixel(x, y), b = empty.pixel(x, y);
        const bool changed = difference(a, b) > 0.12f;
        const bool darkerGrey = changed && std::fabs(a.r - a.g) + std::fabs(a.g - a.b) < 0.03f &&
                                brightness(a) < brightness(b) && brightness(a) > brightness(b) * 0.25f;
        mask[static_cast<size_t>(y) * width + x] = changed && !darkerGrey;
        covered += changed && !darkerGrey;
      }
    EXPECT_GT(covered, width * height / 40) << tunings[static_cast<size_t>(i)].title << " is hardly there";
    masks.push_back(std::move(mask));
  }
  for (int a = 0; a < 5; ++a)
    for (int b = a + 1; b < 5; ++b) {
      int either = 0, one = 0;
      for (size_t k = 0; k < masks[0].size(); ++k) {
        either += masks[a][k] || masks[b][k];
        one += masks[a][k] != masks[b][k];
      }
      EXPECT_GT(one, either / 8) << one << " of " << either << ": " << tunings[static_cast<size_t>(a)].title << " and "
                                 << tunings[static_cast<size_t>(b)].title << " look alike";
    }
}

TEST_F(VehicleLookRender, EachVehicleCastsItsShadowOnTheGround) {
  for (int i = 0; i < 5; ++i) {
    const VehicleTuning& t = tunings[static_cast<size_t>(i)];
    show(i);
    const Picture p = shot();
    // The body's middle seen along the sunbeam lands on the ground beside the vehicle, towards the camera;
    // well ahead of the vehicle the ground is lit.
    const Vec3 travel = Vec3{0.8f, -0.6f, 0}.normalized();
    const Vec3 middle{0, 0.6f, 0};
    const Vec3 onGround = middle + travel * ((middle.y + t.groundClearance) / -travel.y);
    const auto [sx, sy] = pixelOf(onGround);
    const auto [lx, ly] = pixelOf(onGround + Vec3{0, 0, t.bodySize.z});
    const Color shaded = p.pixel(sx, sy), lit = p.pixel(lx, ly);
    EXPECT_LT(brightness(shaded), 0.75f * brightness(lit)) << t.title << ": shadow " << shaded.r << " " << shaded.g
                                                           << " " << shaded.b << ", lit " << lit.r;
  }
}

}  // namespace
