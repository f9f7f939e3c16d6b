/*
 * Checks a sloping terrain from three sides: the heights and normals it reports, the layer weights
 * it stores, and the surface its collider offers to rays. Each test builds the same slope through
 * makeTerrain, which fills a TerrainData, hands it to setData and then adds the collider. Later
 * setData calls show that accepted data moves the collision surface and refused data leaves the
 * earlier heights in place. The last test follows how the scene's active terrain changes as
 * components and objects are switched off.
 */
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace offroad::testing {
namespace {

class TerrainTest : public PhysicsFixture {
 protected:
  // A 100 x 100 m terrain at (-50, 2, -50), 20 m high at most, rising along +x from 0 to 10 m, with a
  // 4 x 2 alphamap of three layers: column c, row r has weights (c / 4, r / 2, 0.5).
  Terrain& makeTerrain(GameObject*& object) {
    object = &scene().createObject("terrain");
    object->transform().setPosition({-50, 2, -50});
    Terrain& t = object->addComponent<Terrain>();
    TerrainData d = TerrainData::flat(11, {100, 20, 100});
    // Heights are stored as fractions of size.y. The last column holds 0.5, which is 0.5 x 20 = 10
    // m; world x = 0 is halfway, so it lies at 5 m plus the object's 2 m = 7.
    for (int z = 0; z < 11; ++z)
      for (int x = 0; x < 11; ++x) d.setHeight(x, z, 0.5f * x / 10.f);
    d.alphamapWidth = 4;
    d.alphamapHeight = 2;
    d.alphamapLayers = 3;
    d.alphamaps.assign(4 * 2 * 3, 0);
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 4; ++c) {
        d.setAlphamap(c, r, 0, c / 4.f);
        d.setAlphamap(c, r, 1, r / 2.f);
        d.setAlphamap(c, r, 2, 0.5f);
      }
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this helper must
    // return a reference.
    EXPECT_TRUE(t.setData(std::move(d), &error)) << error;
    object->addComponent<TerrainCollider>();
    return t;
  }
};

TEST_F(TerrainTest, HeightsMatchWhatRaysAndWheelsStandOn) {
  GameObject* o = nullptr;
  Terrain& t = makeTerrain(o);
  EXPECT_EQ(Terrain::activeTerrain(scene()), &t);
  EXPECT_EQ(t.position(), Vec3(-50, 2, -50));
  EXPECT_EQ(t.size(), Vec3(100, 20, 100));
  struct Case {
    float x, z, height;
  } cases[] = {{-50, 0, 2},
               {0, 10, 7},
               {25, -30, 9.5f},
               {50, 50, 12},
               {80, 0, 12} /* beyond the edge: nearest edge */};
  for (const Case& c : cases) {
    EXPECT_NEAR(t.sampleHeight({c.x, 100, c.z}), c.height, 1e-4f) << c.x << ", " << c.z;
    // From x = 50 outwards a ray would run along the border or miss the terrain, so only the
    // clamped height is checked there.
    if (c.x >= 50) continue;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast(scene(), {c.x, 50, c.z}, {0, -1, 0}, hit)) << c.x;
    EXPECT_NEAR(hit.point.y, c.height, 1e-3f) << c.x;
    EXPECT_EQ(hit.gameObject(), o);
  }
  const Vec3 n = t.sampleNormal({0, 0, 0});
  EXPECT_NEAR(n.x, -0.1f / std::sqrt(1.01f), 1e-3f) << "rises 0.1 m per metre along +x";

  // New heights reach the collider.
  TerrainData flat = TerrainData::flat(3, {100, 20, 100});
  // The collider was added with the old data and is not touched here, yet the ray must now land at
  // the object's own height of 2 instead of 7.
  ASSERT_TRUE(t.setData(flat));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(scene(), {0, 50, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
}

TEST_F(TerrainTest, AlphamapWeightsByCell) {
  GameObject* o = nullptr;
  Terrain& t = makeTerrain(o);
  const TerrainData& d = t.data();
  EXPECT_EQ(d.alphamapWeights(3, 1), (std::vector<float>{0.75f, 0.5f, 0.5f}));
  EXPECT_EQ(d.alphamap(-5, 9, 0), 0.f) << "outside cells read as the nearest edge cell (0, 1)";
  EXPECT_EQ(d.alphamap(-5, 9, 1), 0.5f);
  EXPECT_EQ(d.alphamap(1, 1, 7), 0.f) << "layers beyond the map read as 0";
  int column = -1, row = -1;
  // 0.8 x 4 columns = 3.2, so column 3; 0.6 x 2 rows = 1.2, so row 1.
  t.alphamapCell({-50 + 80, 0, -50 + 60}, column, row);  // 80 % of the width, 60 % of the length
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 1);
}

TEST_F(TerrainTest, BadDataIsRefusedWithTheFieldNamed) {
  GameObject* o = nullptr;
  Terrain& t = makeTerrain(o);
  // Each row breaks one field and gives the text the error must contain. Raising alphamapLayers to
  // 4, for instance, calls for 4 x 2 x 4 = 32 weights where 24 are stored.
  struct Case {
    const char* field;
    void (*spoil)(TerrainData&);
  } cases[] = {
      {"heights has", [](TerrainData& d) { d.heights.pop_back(); }},
      {"heights[3]", [](TerrainData& d) { d.heights[3] = 1.5f; }},
      {"heightmapResolution", [](TerrainData& d) { d.heightmapResolution = 1; }},
      {"size", [](TerrainData& d) { d.size.z = 0; }},
      {"alphamaps has", [](TerrainData& d) { d.alphamapLayers = 4; }},
      {"alphamaps[0]", [](TerrainData& d) { d.alphamaps[0] = NAN; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that a single fault is present at a time.
    TerrainData d = t.data();
    c.spoil(d);
    std::string error;
    EXPECT_FALSE(t.setData(d, &error)) << c.field;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_NEAR(t.sampleHeight({0, 0, 0}), 7, 1e-4f) << "the old data stays";
  }
}

TEST_F(TerrainTest, TheActiveTerrainIsTheFirstEnabledOne) {
  GameObject* first = nullptr;
  Terrain& a = makeTerrain(first);
  GameObject& other = scene().createObject("other");
  Terrain& b = other.addComponent<Terrain>();
  a.setEnabled(false);
  EXPECT_EQ(Terrain::activeTerrain(scene()), &b);
  // Here the component itself stays enabled; its inactive object is enough to rule it out.
  other.setActive(false);
  EXPECT_EQ(Terrain::activeTerrain(scene()), nullptr);
}

}  // namespace
}  // namespace offroad::testing
