// Where the sun's shadow map looks, which lamps light what, and how coarse far terrain gets: the renderer's
// choices that need no window.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/FrameLighting.h"
#include "platform/render/ShadowFit.h"
#include "platform/render/TerrainMeshes.h"
#include "platform/scene/MeshInstances.h"
#include "platform/scene/Light.h"
#include "platform/scene/MeshShapes.h"
#include "platform/scene/RenderSettings.h"
#include "support/SceneFixture.h"

using namespace offroad;

namespace {

Vec3 toMap(const ShadowFit& f, const Vec3& world) {
  const Vec4 c = f.viewProjection * Vec4{world.x, world.y, world.z, 1};
  return {c.x / c.w, c.y / c.w, c.z / c.w};
}

bool insideMap(const Vec3& p) {
  return std::fabs(p.x) <= 1 && std::fabs(p.y) <= 1 && p.z >= -1 && p.z <= 1;
}

TEST(ShadowFit, TakesInTheViewOutToTheShadowDistance) {
  const float tanHalf = std::tan(30 * 3.14159265f / 180);  // 60 degrees high, 16:9
  const Vec3 eye{10, 2, -5};
  const Quat look = Quat::euler(10, 35, 0);
  const Mat4 camera = Mat4::trs(eye, look, Vec3::one());
  const Vec3 towardsSun = Vec3{0.3f, 0.8f, -0.4f}.normalized();
  const ShadowFit f = ShadowFit::fit(camera, tanHalf, 16.f / 9.f, 0.3f, 60, towardsSun, 1024);
  // Every corner of the view's slice from the near plane to 60 m lies in the map.
  for (const float d : {0.3f, 60.f})
    for (const float sx : {-1.f, 1.f})
      for (const float sy : {-1.f, 1.f}) {
        const Vec3 corner = camera.multiplyPoint({sx * tanHalf * 16.f / 9.f * d, sy * tanHalf * d, d});
        EXPECT_TRUE(insideMap(toMap(f, corner))) << "corner at " << d << " m";
      }
  // A hill top 40 m up the sunbeam from the view still casts into it; a point on the far side of the world
  // does not fit.
  EXPECT_TRUE(insideMap(toMap(f, f.centre + towardsSun * (f.radius + 40))));
  EXPECT_FALSE(insideMap(toMap(f, f.centre + Vec3{0, 0, f.radius * 3})));
  // Nearer the sun is nearer in the map's depth.
  EXPECT_LT(toMap(f, f.centre + towardsSun * 5).z, toMap(f, f.centre).z);
  EXPECT_NEAR(f.texelMetres, 2 * f.radius / 1024, 1e-5f);
}

TEST(ShadowFit, KeepsItsSizeWhileTurningAndMovesInWholeTexels) {
  const float tanHalf = 0.5f;
  const Vec3 towardsSun = Vec3{-0.2f, 0.9f, 0.3f}.normalized();
  const ShadowFit a = ShadowFit::fit(Mat4::trs({0, 2, 0}, Quat::euler(0, 0, 0), Vec3::one()), tanHalf, 1.5f, 0.3f, 50,
                                     towardsSun, 512);
  const ShadowFit turned = ShadowFit::fit(Mat4::trs({0, 2, 0}, Quat::euler(5, 120, 0), Vec3::one()), tanHalf, 1.5f,
                                          0.3f, 50, towardsSun, 512);
  EXPECT_FLOAT_EQ(a.radius, turned.radius);
  // Moving the camera by a fraction of a texel either leaves the map where it was or moves it a whole texel.
  for (const float step : {0.01f, 0.3f, 1.7f}) {
    const ShadowFit moved = ShadowFit::fit(Mat4::trs({step, 2, step * 0.5f}, Quat::identity(), Vec3::one()),
                                           tanHalf, 1.5f, 0.3f, 50, towardsSun, 512);
    const Vec3 shift = toMap(moved, {0, 0, 0}) - toMap(a, {0, 0, 0});
    const float texels = shift.x * 512 / 2, texelsY = shift.y * 512 / 2;
    EXPECT_NEAR(texels, std::round(texels), 1e-2f) << step;
    EXPECT_NEAR(texelsY, std::round(texelsY), 1e-2f) << step;
  }
}

FrameLighting::Lamp point(const Vec3& at, float range) {
  FrameLighting::Lamp l;
  l.position = at;
  l.range = range;
  l.color = {1, 1, 1};
  return l;
}

TEST(FrameLighting, EachObjectIsLitByTheNearestLampsThatReachIt) {
  FrameLighting f;
  f.lamps = {point({0, 0, 30}, 10), point({0, 0, 4}, 5), point({3, 0, 0}, 5), point({0, 0, -8}, 9),
             point({-2, 0, 0}, 3), point({0, 6, 0}, 8)};
  FrameLighting::Lamp spot = point({0, 0, -3}, 20);
  spot.direction = {0, 0, -1};  // shines away from the origin
  spot.cosOuter = std::cos(0.3f);
  spot.cosInner = std::cos(0.2f);
  f.lamps.push_back(spot);
  int picked[4];
  // A 1 m sphere at the origin: lamps 4 (gap 1), 2 (gap 2), 1 (gap 3), 5 (gap 5), 3 (gap 7); not lamp 0 (too
  // far) nor the spot, which points away from it. At most four, nearest first.
  ASSERT_EQ(f.pick({0, 0, 0}, 1, 4, picked), 4);
  EXPECT_EQ(std::vector<int>(picked, picked + 4), (std::vector<int>{4, 2, 1, 5}));
  ASSERT_EQ(f.pick({0, 0, 0}, 1, 2, picked), 2);
  EXPECT_EQ(std::vector<int>(picked, picked + 2), (std::vector<int>{4, 2}));
  EXPECT_EQ(f.pick({0, 0, 0}, 1, 0, picked), 0);
  EXPECT_EQ(f.pick({100, 0, 0}, 1, 4, picked), 0);
  // In the spot's cone, out of the other lamps' reach: the spot alone.
  ASSERT_EQ(f.pick({0, 0, -19}, 1, 4, picked), 1);
  EXPECT_EQ(picked[0], 6);
}

TEST(FrameLighting, LampsTooDimToShowLightNothing) {
  offroad::testing::SceneFixture fixture;
  Scene& s = fixture.load("lamps", [](Scene& scene) {
    // Rows: name, colour's brightest part, intensity; a brake lamp easing out never quite reaches 0.
    struct Row {
      const char* name;
      float color, intensity;
    };
    for (const Row& r : {Row{"lit", 1, 1}, Row{"fadedOut", 1, 0.002f}, Row{"dimButShowing", 0.5f, 0.01f}}) {
      Light& l = scene.createObject(r.name).addComponent<Light>();
      l.type = LightType::Point;
      l.color = {r.color, r.color * 0.2f, 0, 1};
      l.intensity = r.intensity;
      l.range = 4;
    }
  });
  const FrameLighting f = FrameLighting::gather(s, s.system<RenderSettings>(), {});
  ASSERT_EQ(f.lamps.size(), 2u);
  EXPECT_FLOAT_EQ(f.lamps[0].color.x, 1);
  EXPECT_FLOAT_EQ(f.lamps[1].color.x, 0.005f);
}

TEST(TerrainMeshes, FarPiecesTakeCoarserSteps) {
  // Rows: distance (m), metres between samples, detail setting, the step.
  struct Case {
    float distance, cell, detail;
    int step;
  };
  const Case cases[] = {
      {0, 1, 1, 1},      {25, 1, 1, 1},     {30, 1, 1, 2},  // 1 m cells: a vertex every 7 % of the distance
      {60, 1, 1, 4},     {120, 1, 1, 8},    {2000, 1, 1, 8},  // never coarser than every 8th sample
      {100, 4, 1, 1},    {180, 4, 1, 2},                      // coarse height fields stay whole longer
      {60, 1, 2, 2},     {60, 1, 0.5f, 8},                    // the player's detail distance moves the steps
  };
  for (const Case& c : cases)
    EXPECT_EQ(TerrainMeshes::stepFor(c.distance, c.cell, c.detail), c.step)
        << c.distance << " m, " << c.cell << " m cells, detail " << c.detail;
}

TEST(MeshInstances, CopiesAreGroupedIntoCellsThatHoldThem) {
  MeshInstances m;
  m.levels.push_back({std::make_shared<Mesh>(MeshShapes::box({2, 4, 2})), 100});
  // Three copies in one cell, one far away, one tall one scaled up.
  m.add(Mat4::trs({1, 0, 1}, Quat::identity(), Vec3::one()));
  m.add(Mat4::trs({10, 0, 5}, Quat::identity(), Vec3::one()));
  m.add(Mat4::trs({20, 0, 30}, Quat::identity(), {1, 3, 1}));
  m.add(Mat4::trs({500, 0, -300}, Quat::identity(), Vec3::one()));
  ASSERT_EQ(m.cells().size(), 2u);
  for (const MeshInstances::Cell& cell : m.cells())
    for (const int i : cell.members) {
      const Vec3 p = m.placements()[i].multiplyPoint({});
      // The tall copy reaches 6 m up and down from its placement.
      const float reach = i == 2 ? 6.f : 2.f;
      EXPECT_LE(distance(p, cell.centre) + reach, cell.radius + 1e-3f) << "copy " << i;
    }
  const uint64_t v = m.version();
  m.add(Mat4::identity());
  EXPECT_GT(m.version(), v);
  int members = 0;
  for (const MeshInstances::Cell& cell : m.cells()) members += static_cast<int>(cell.members.size());
  EXPECT_EQ(members, 5);
}

}  // namespace
