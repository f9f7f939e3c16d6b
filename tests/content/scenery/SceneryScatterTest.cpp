// Scenery spread by rules: as dense as asked, never on the road, within its distances from the road, off
// steep ground, solid near the road, the same from the same seed; bad rules named.
#include <gtest/gtest.h>

#include <cmath>

#include "content/scenery/Landscapes.h"
#include "content/scenery/SceneryScatter.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/MeshInstances.h"
#include "platform/scene/RenderSettings.h"
#include "support/SceneFixture.h"

using namespace offroad;
using offroad::testing::SceneFixture;

namespace {

/// Every copy's place (world), over all the instance sets under `holder`.
std::vector<Vec3> copiesUnder(Scene& s, const GameObject& holder) {
  std::vector<Vec3> out;
  for (MeshInstances* m : s.findObjectsOfType<MeshInstances>())
    if (m->gameObject().transform().parent() == &holder.transform())
      for (const Mat4& p : m->placements()) out.push_back(p.multiplyPoint({}));
  return out;
}

scenery::ScatterArea straightRoadArea() {
  scenery::ScatterArea a;
  a.min = {-200, 0, 0};
  a.max = {200, 0, 400};
  a.road = {{0, 0, -10}, {0, 0, 410}};  // along z through the middle
  a.roadHalfWidth = 6;
  a.seed = 5;
  return a;
}

TEST(SceneryScatter, PlacesTheDensityAskedForOffTheRoadWithinItsDistances) {
  SceneFixture f;
  Scene& s = f.load("scatter", [](Scene&) {});
  scenery::ScatterRule trees;
  trees.kind = scenery::Kind::PineTree;
  trees.density = 25;  // a copy per 400 m²
  trees.minRoadDistance = 15;
  trees.maxRoadDistance = 120;
  trees.solidWithin = 40;
  const scenery::ScatterResult r = scenery::scatter(s, straightRoadArea(), {trees});
  ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_NE(r.holder, nullptr);
  // Two bands 105 m wide and 400 m long: 8.4 ha, about 210 trees.
  EXPECT_GT(r.copies, 180);
  EXPECT_LT(r.copies, 240);
  const std::vector<Vec3> copies = copiesUnder(s, *r.holder);
  EXPECT_EQ(static_cast<int>(copies.size()), r.copies);
  int solidBand = 0;
  for (const Vec3& p : copies) {
    EXPECT_GE(std::fabs(p.x), 15.f) << "a tree on or beside the road at " << p.x << " " << p.z;
    EXPECT_LE(std::fabs(p.x), 120.f);
    EXPECT_GE(p.z, 0.f);
    EXPECT_LE(p.z, 400.f);
    solidBand += std::fabs(p.x) <= 40;
  }
  // Only the trees within 40 m of the road stop vehicles.
  EXPECT_EQ(r.solid, solidBand);
  int colliders = 0;
  for (BoxCollider* b : s.findObjectsOfType<BoxCollider>()) colliders += !b->isTrigger();
  EXPECT_EQ(colliders, r.solid);
}

TEST(SceneryScatter, TheSameSeedGivesTheSameLandAndAnotherSeedAnother) {
  SceneFixture f;
  Scene& s = f.load("scatter", [](Scene&) {});
  scenery::ScatterRule bushes;
  bushes.kind = scenery::Kind::Bush;
  bushes.density = 40;
  scenery::ScatterArea area = straightRoadArea();
  const std::vector<Vec3> first = copiesUnder(s, *scenery::scatter(s, area, {bushes}).holder);
  const std::vector<Vec3> again = copiesUnder(s, *scenery::scatter(s, area, {bushes}).holder);
  area.seed = 6;
  const std::vector<Vec3> other = copiesUnder(s, *scenery::scatter(s, area, {bushes}).holder);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(SceneryScatter, SteepGroundAndPlacesKeptClearStayBare) {
  SceneFixture f;
  Scene& s = f.load("scatter", [](Scene&) {});
  scenery::ScatterArea area = straightRoadArea();
  area.road.clear();
  // Flat for x < 0; a 45 degree bank for x > 0.
  area.groundHeight = [](float x, float) { return x > 0 ? x : 0.f; };
  // A pond at (-100, 200), 30 m across.
  area.keepClear = [](const Vec3& p) { return std::hypot(p.x + 100, p.z - 200) < 15; };
  scenery::ScatterRule rocks;
  rocks.kind = scenery::Kind::Rock;
  rocks.density = 60;
  rocks.maxSlope = 30;
  const scenery::ScatterResult r = scenery::scatter(s, area, {rocks});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_GT(r.copies, 300);
  for (const Vec3& p : copiesUnder(s, *r.holder)) {
    EXPECT_LE(p.x, 1.f) << "a rock on the 45 degree bank";
    EXPECT_GE(std::hypot(p.x + 100, p.z - 200), 15.f) << "a rock in the pond";
    EXPECT_NEAR(p.y, 0, 0.2f);  // on the ground, a little sunk
  }
}

TEST(SceneryScatter, BadRulesAreNamedAndAddNothing) {
  SceneFixture f;
  Scene& s = f.load("scatter", [](Scene&) {});
  scenery::ScatterRule fine, bad;
  bad.density = -1;
  const scenery::ScatterResult r = scenery::scatter(s, straightRoadArea(), {fine, bad});
  EXPECT_EQ(r.holder, nullptr);
  EXPECT_EQ(r.error, "rule 2: field 'density': must be 0 to 2000 copies per hectare");
  EXPECT_TRUE(s.findObjectsOfType<MeshInstances>().empty());
  // Rows: a field spoiled, and the message.
  struct Case {
    void (*spoil)(scenery::ScatterRule&);
    const char* message;
  };
  const Case cases[] = {
      {[](scenery::ScatterRule& r) { r.maxRoadDistance = 5; r.minRoadDistance = 10; },
       "field 'maxRoadDistance': must be above minRoadDistance (or 0 for no limit)"},
      {[](scenery::ScatterRule& r) { r.minScale = 0; }, "field 'minScale': must be above 0"},
      {[](scenery::ScatterRule& r) { r.maxScale = 0.5f; }, "field 'maxScale': must be at least minScale"},
      {[](scenery::ScatterRule& r) { r.maxSlope = 100; }, "field 'maxSlope': must be 0 to 90 degrees"},
  };
  for (const Case& c : cases) {
    scenery::ScatterRule rule;
    c.spoil(rule);
    EXPECT_EQ(rule.validate(), c.message);
  }
  scenery::Kind k;
  EXPECT_TRUE(scenery::kindFromName("boulder", k));
  EXPECT_EQ(k, scenery::Kind::Boulder);
  EXPECT_FALSE(scenery::kindFromName("oak", k));
}

TEST(SceneryScatter, MarkersAndFencesFollowTheRoad) {
  SceneFixture f;
  Scene& s = f.load("scatter", [](Scene&) {});
  scenery::ScatterArea area = straightRoadArea();
  area.road = {{0, 0, 0}, {0, 0, 100}, {100, 0, 100}};  // 200 m with a right-angle bend
  // Every 25 m on both sides, but not the one on the bend's inside, which would stand on the road.
  EXPECT_EQ(scenery::edgeMarkers(s, area, 25, 1), 15);
  for (const Mat4& p : s.find("edgeMarker", true)->getComponent<MeshInstances>()->placements()) {
    const Vec3 at = p.multiplyPoint({});
    const float toFirstLeg = std::hypot(at.x, at.z - std::clamp(at.z, 0.f, 100.f));
    const float toSecondLeg = std::hypot(at.x - std::clamp(at.x, 0.f, 100.f), at.z - 100);
    EXPECT_NEAR(std::min(toFirstLeg, toSecondLeg), 7, 0.01f) << at.x << " " << at.z;
  }
  const int posts = scenery::fence(s, area, 1, 12, 4);
  // Along the right side; on the bend's inside the offset line would cross the road: a gap there.
  EXPECT_GT(posts, 35);
  EXPECT_LE(posts, 50);
  const MeshInstances& rails = *s.find("fenceRails", true)->getComponent<MeshInstances>();
  EXPECT_GT(rails.count(), posts - 5);
}

TEST(Landscapes, EachSetsItsSkyAndItsRulesAreValid) {
  ASSERT_GE(scenery::landscapes().size(), 5u);
  for (const scenery::Landscape& l : scenery::landscapes()) {
    SCOPED_TRACE(l.name);
    EXPECT_FALSE(l.rules.empty());
    for (const scenery::ScatterRule& r : l.rules) EXPECT_EQ(r.validate(), "");
    SceneFixture f;
    Scene& s = f.load("look", [](Scene&) {});
    RenderSettings& look = s.system<RenderSettings>();
    scenery::applyLandscape(look, l);
    EXPECT_EQ(look.fogColor, l.skyHorizon);  // the far land fades into the horizon
    EXPECT_LT(look.sunDirection.y, -0.3f);    // the sun is up
    EXPECT_EQ(look.terrainLayerColors[2], l.layers[2]);
  }
  EXPECT_EQ(scenery::landscape("moon"), nullptr);
  EXPECT_NE(scenery::landscape("desert"), nullptr);
}

}  // namespace
