// Scenery in the window: seen from above, the land beside the road is dotted with trees, bushes and rocks,
// and the road itself stays clear.
#include <gtest/gtest.h>

#include "content/scenery/Landscapes.h"
#include "content/scenery/SceneryScatter.h"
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

constexpr Color kGround{0.6f, 0.75f, 0.45f, 1};
constexpr Color kRoad{0.45f, 0.45f, 0.47f, 1};

class SceneryRender : public offroad::testing::WindowFixture {};

TEST_F(SceneryRender, SceneryStandsBesideTheRoadAndNotOnIt) {
  f.load("land", [](Scene& s) {
    RenderSettings& look = s.system<RenderSettings>();
    look.fog = false;
    GameObject& sun = s.createObject("sun");
    sun.transform().setEulerAngles({90, 0, 0});  // straight down: shadows hide under what casts them
    sun.addComponent<Light>().type = LightType::Directional;
    // Looking straight down on a 120 m x 67.5 m stretch: the road runs across the middle along x.
    GameObject& cam = s.createObject("Main Camera");
    cam.transform().setPosition({0, 200, 0});
    cam.transform().setEulerAngles({90, 0, 0});
    Camera& c = cam.addComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 33.75f;
    c.farClip = 400;
    GameObject& ground = s.createObject("ground");
    ground.addComponent<MeshFilter>().setMesh(MeshShapes::plane(400, 400, 1, 1, kGround));
    MeshRenderer& g = ground.addComponent<MeshRenderer>();
    g.lit = false;
    GameObject& road = s.createObject("road");
    road.transform().setPosition({0, 0.01f, 0});
    road.addComponent<MeshFilter>().setMesh(MeshShapes::plane(400, 12, 1, 1, kRoad));
    road.addComponent<MeshRenderer>().lit = false;
    scenery::ScatterArea area;
    area.min = {-200, 0, -200};
    area.max = {200, 0, 200};
    area.road = {{-210, 0, 0}, {210, 0, 0}};
    area.roadHalfWidth = 6;
    area.seed = 3;
    scenery::scatter(s, area, scenery::landscape("meadow")->rules);
  });
  f.frames(1);
  const Picture p = shot();
  // Pixels that are neither ground nor road: the scenery.
  auto isScenery = [&](int x, int y) {
    const Color c = p.pixel(x, y);
    return difference(c, kGround) > 0.15f && difference(c, kRoad) > 0.15f;
  };
  // The road is 12 m of the 67.5 m view's height: rows 0.41 .. 0.59 of the picture.
  int onRoad = 0, beside = 0, besideArea = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float row = static_cast<float>(y) / static_cast<float>(height);
      if (row > 0.42f && row < 0.58f) onRoad += isScenery(x, y);
      if (row < 0.3f || row > 0.7f) {
        beside += isScenery(x, y);
        ++besideArea;
      }
    }
  EXPECT_EQ(onRoad, 0) << "scenery on the road";
  EXPECT_GT(beside, besideArea / 200) << "hardly any scenery beside the road";
}

}  // namespace
