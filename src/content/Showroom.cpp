#include "content/Showroom.h"

#include <string>

#include "platform/core/Scene.h"
#include "platform/math/Matrix4.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/RenderSettings.h"

namespace offroad::showroom {

namespace {
constexpr float kSpacing = 16;
constexpr float kPodiumHeight = 0.35f;
constexpr Color kFloor{0.13f, 0.14f, 0.16f, 1};
constexpr Color kWall{0.18f, 0.19f, 0.22f, 1};
constexpr Color kPodium{0.24f, 0.25f, 0.28f, 1};
constexpr Color kPodiumRim{0.85f, 0.45f, 0.1f, 1};
constexpr Color kStrip{0.95f, 0.95f, 1, 1};

GameObject& meshObject(Scene& s, const std::string& name, Mesh mesh, const Vec3& at) {
  GameObject& o = s.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<MeshFilter>().setMesh(std::move(mesh));
  o.addComponent<MeshRenderer>();
  return o;
}
}  // namespace

Vec3 podiumTop(int index) {
  return {kSpacing * static_cast<float>(index), kPodiumHeight, 0};
}
Vec3 cameraPoint(int index) {
  return podiumTop(index) + Vec3{0, 1.1f, 0};
}
float vehicleHeading() {
  return -35;
}

void buildShowroomDecoration(Scene& s, int podiums) {
  RenderSettings& look = s.system<RenderSettings>();
  look.fog = true;
  look.fogColor = {0.06f, 0.07f, 0.09f, 1};
  look.fogStart = 30;
  look.fogEnd = 110;
  look.ambientColor = {0.3f, 0.31f, 0.36f, 1};
  look.sunDirection = {-0.3f, -0.9f, 0.3f};
  look.sunIntensity = 0.55f;
  look.sunDisc = false;
  look.skyHorizonColor = look.skyTopColor = look.skyGroundColor = {0.06f, 0.07f, 0.09f, 1};

  const float width = kSpacing * static_cast<float>(podiums + 3);
  const float middle = kSpacing * static_cast<float>(podiums - 1) * 0.5f;
  meshObject(s, "showroomFloor", MeshShapes::plane(width, 90, 24, 12, kFloor), {middle, 0, 0});
  Mesh wall = MeshShapes::box({width, 14, 0.5f}, kWall);
  // Light strips along the wall, lit from within.
  GameObject& back = meshObject(s, "showroomWall", std::move(wall), {middle, 7, 22});
  (void)back;
  for (int row = 0; row < 2; ++row) {
    GameObject& strip =
        meshObject(s, "showroomStrip" + std::to_string(row), MeshShapes::box({width, 0.12f, 0.1f}, kStrip),
                   {middle, 3.5f + 4.f * static_cast<float>(row), 21.7f});
    MeshRenderer& r = *strip.getComponent<MeshRenderer>();
    r.lit = false;
    r.emission = {0.6f, 0.6f, 0.7f, 1};
  }

  for (int i = 0; i < podiums; ++i) {
    const Vec3 top = podiumTop(i);
    const std::string n = std::to_string(i);
    meshObject(s, "podium" + n, MeshShapes::cylinder(kPodiumRadius, kPodiumHeight, 40, kPodium),
               {top.x, kPodiumHeight / 2, top.z});
    GameObject& rim =
        meshObject(s, "podiumRim" + n, MeshShapes::cylinder(kPodiumRadius + 0.12f, 0.06f, 40, kPodiumRim),
                   {top.x, kPodiumHeight - 0.04f, top.z});
    rim.getComponent<MeshRenderer>()->emission = {0.25f, 0.12f, 0.02f, 1};
    GameObject& lamp = s.createObject("podiumLight" + n);
    lamp.transform().setPosition(top + Vec3{0, 9, -2});
    lamp.transform().setEulerAngles({78, 0, 0});
    Light& light = lamp.addComponent<Light>();
    light.type = LightType::Spot;
    light.spotAngle = 70;
    light.range = 20;
    light.intensity = 2.2f;
    light.color = {1, 0.96f, 0.9f, 1};
  }
}

}  // namespace offroad::showroom
