// Baking a level into a navigation mesh and planning over it: a 40 m square floor with a 1 m thick, 20 m
// long wall across its middle (x = -0.5..0.5, z = -10..10) and a 2 m high platform the agent cannot climb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace offroad::testing {
namespace {

enum class FloorKind { Box, Mesh, Terrain };

class NavMeshTest : public ::testing::Test {
 protected:
  NavMeshTest() {
    engine.scenes().registerScene("nav", [](Scene&) {});
    engine.scenes().loadNow("nav");
  }
  Scene& scene() { return engine.scene(); }
  NavMesh& nav() { return scene().system<NavMesh>(); }

  /// A static box of `size` centred at `centre`.
  GameObject& box(const std::string& name, const Vec3& centre, const Vec3& size) {
    GameObject& o = scene().createObject(name);
    o.transform().setPosition(centre);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }

  /// A 40 x 40 m floor with its top at y = 0, made of the given kind of collider.
  void floor(FloorKind kind) {
    switch (kind) {
      case FloorKind::Box:
        box("floor", {0, -0.5f, 0}, {40, 1, 40});
        break;
      case FloorKind::Mesh: {
        GameObject& o = scene().createObject("floor");
        ASSERT_TRUE(o.addComponent<MeshCollider>().setMesh(
            {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 2, 1, 0, 3, 2}));
        break;
      }
      case FloorKind::Terrain: {
        GameObject& o = scene().createObject("floor");
        o.transform().setPosition({-20, 0, -20});
        ASSERT_TRUE(o.addComponent<Terrain>().setData(TerrainData::flat(9, {40, 10, 40})));
        o.addComponent<TerrainCollider>();
        break;
      }
    }
  }

  void level(FloorKind kind = FloorKind::Box) {
    floor(kind);
    box("wall", {0, 1.5f, 0}, {1, 3, 20});
    box("platform", {14, 1, 14}, {6, 2, 6});
  }

  static bool insideWall(const Vec3& p) { return std::fabs(p.x) < 0.5f && std::fabs(p.z) < 10; }

  /// Whether any point of the polyline (sampled every 5 cm) lies inside the wall's footprint.
  static bool crossesWall(const std::vector<Vec3>& path) {
    for (size_t i = 0; i + 1 < path.size(); ++i)
      for (int k = 0; k <= 100; ++k)
        if (insideWall(path[i] + (path[i + 1] - path[i]) * (static_cast<float>(k) / 100))) return true;
    return false;
  }

  Engine engine;
};

TEST_F(NavMeshTest, PathGoesAroundTheWallOnEveryKindOfFloor) {
  const struct {
    const char* what;
    FloorKind kind;
  } cases[] = {{"box floor", FloorKind::Box}, {"mesh floor", FloorKind::Mesh}, {"terrain floor", FloorKind::Terrain}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.scenes().loadNow("nav");  // a fresh scene for each floor
    level(c.kind);
    ASSERT_TRUE(nav().build());
    ASSERT_TRUE(nav().isBuilt());
    const Vec3 from{-10, 0, 0}, to{10, 0, 0};
    const std::vector<Vec3> path = nav().findPath(from, to);
    ASSERT_GE(path.size(), 3u) << "a straight line would cut through the wall";
    EXPECT_LT(distance(path.front(), from), 0.5f);
    EXPECT_LT(distance(path.back(), to), 0.5f);
    EXPECT_FALSE(crossesWall(path));
    float length = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) length += distance(path[i], path[i + 1]);
    // Around either end of the wall is at least 2 * sqrt(10^2 + 10^2) m, and not wildly more.
    EXPECT_GT(length, 28.0f);
    EXPECT_LT(length, 32.0f);
  }
}

TEST_F(NavMeshTest, NoPathToPointsOffTheMeshOrOutOfReach) {
  level();
  ASSERT_TRUE(nav().build());
  const struct {
    const char* what;
    Vec3 to;
    bool onMesh;
  } cases[] = {
      {"far outside the floor", {100, 0, 0}, false},
      {"high above the floor", {5, 30, 5}, false},
      {"on the platform, too high to climb", {14, 2, 14}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(nav().findPath({-10, 0, 0}, c.to).empty());
    GameObject& o = scene().createObject("agent");
    o.transform().setPosition({-10, 0.5f, 0});
    NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
    agent.setDestination(c.to);
    if (!c.onMesh) {
      EXPECT_TRUE(nav().findPathToward({-10, 0, 0}, c.to).empty());
      EXPECT_FALSE(agent.hasPath());
      EXPECT_EQ(agent.desiredVelocity(), Vec3{});
      continue;
    }
    // A point on a part of the mesh out of reach: the agent goes as near as it can, to the platform's foot
    // (the platform covers x, z = 11..17; the agent keeps its radius and a cell from its sides).
    ASSERT_TRUE(agent.hasPath());
    EXPECT_TRUE(agent.pathIsPartial());
    const Vec3 foot = agent.corners().back();
    EXPECT_NEAR(foot.y, 0, 0.3f);
    const float outside = std::max(std::fabs(foot.x - 14), std::fabs(foot.z - 14)) - 3;
    EXPECT_GT(outside, 0.4f);
    EXPECT_LT(outside, 1.6f);
    EXPECT_GT(agent.desiredVelocity().length(), 0);
    bool partial = false;
    EXPECT_EQ(nav().findPathToward({-10, 0, 0}, c.to, &partial).back(), foot);
    EXPECT_TRUE(partial);
  }
  // The platform's top is on the mesh, just cut off from the floor.
  EXPECT_TRUE(nav().nearestPoint({14, 2, 14}).has_value());
}

TEST_F(NavMeshTest, NearestPointSnapsOntoTheFloorAndOutOfTheWall) {
  level();
  ASSERT_TRUE(nav().build());
  const std::optional<Vec3> onFloor = nav().nearestPoint({3, 1.5f, 4});
  ASSERT_TRUE(onFloor.has_value());
  EXPECT_NEAR(onFloor->x, 3, 0.01f);
  EXPECT_NEAR(onFloor->z, 4, 0.01f);
  EXPECT_NEAR(onFloor->y, 0, 0.3f);
  // Beside the wall the point moves out to where an agent of 0.5 m radius fits.
  const std::optional<Vec3> byWall = nav().nearestPoint({0.2f, 0, 0}, 3);
  ASSERT_TRUE(byWall.has_value());
  EXPECT_GE(std::fabs(byWall->x), 0.9f);
  EXPECT_FALSE(nav().nearestPoint({3, 40, 4}).has_value());
  EXPECT_FALSE(nav().nearestPoint({80, 0, 0}).has_value());
}

TEST_F(NavMeshTest, BuildFailsWithoutStaticGround) {
  // Only a moving body: nothing for the mesh to stand on.
  GameObject& crate = box("crate", {0, 1, 0}, {1, 1, 1});
  crate.addComponent<Rigidbody>();
  box("trigger", {0, 0, 0}, {10, 1, 10}).getComponent<BoxCollider>()->setIsTrigger(true);
  EXPECT_FALSE(nav().build());
  EXPECT_FALSE(nav().isBuilt());
  EXPECT_TRUE(nav().findPath({0, 0, 0}, {1, 0, 1}).empty());
  EXPECT_FALSE(nav().nearestPoint({0, 0, 0}).has_value());
  bool logged = false;
  for (const LogLine& line : engine.log().lines()) logged = logged || line.text.rfind("nav: ", 0) == 0;
  EXPECT_TRUE(logged);
}

TEST_F(NavMeshTest, AgentFollowsThePathAroundTheWallToItsDestination) {
  level();
  GameObject& o = scene().createObject("agent");
  o.transform().setPosition({-10, 0.5f, 0});
  NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
  agent.speed = 4;
  agent.setDestination({10, 0, 0});  // builds the mesh on first use
  ASSERT_TRUE(nav().isBuilt());
  ASSERT_TRUE(agent.hasPath());
  EXPECT_FALSE(agent.pathIsPartial());
  ASSERT_GE(agent.corners().size(), 3u);

  const Vec3 v = agent.desiredVelocity();
  EXPECT_NEAR(v.length(), 4, 1e-3f);
  const Vec3 leg = agent.corners()[1] - agent.corners()[0];
  EXPECT_GT(dot(v.normalized(), Vec3{leg.x, 0, leg.z}.normalized()), 0.99f) << "heads for the first corner";

  // Move the object the way the agent asks, 0.05 s at a time.
  std::vector<Vec3> trail{o.transform().position()};
  for (int i = 0; i < 1000; ++i) {
    const Vec3 step = agent.desiredVelocity();
    ASSERT_LE(step.length(), agent.speed + 1e-4f);
    if (step == Vec3{}) break;
    o.transform().setPosition(o.transform().position() + step * 0.05f);
    trail.push_back(o.transform().position());
  }
  EXPECT_LE(distance(Vec3{trail.back().x, 0, trail.back().z}, Vec3{10, 0, 0}), agent.stoppingDistance + 0.01f);
  EXPECT_FALSE(crossesWall(trail));
  EXPECT_EQ(agent.desiredVelocity(), Vec3{}) << "arrived";
}

TEST_F(NavMeshTest, WithoutAMeshTheAgentHeadsStraightForTheDestination) {
  // An empty scene: the build fails and the agent falls back to a straight line.
  GameObject& o = scene().createObject("agent");
  o.transform().setPosition({1, 0.5f, 2});
  NavMeshAgent& agent = o.addComponent<NavMeshAgent>();
  agent.setDestination({4, 0.5f, 6});
  EXPECT_TRUE(nav().buildAttempted());
  EXPECT_FALSE(nav().isBuilt());
  EXPECT_TRUE(agent.hasPath());
  const Vec3 v = agent.desiredVelocity();
  EXPECT_NEAR(v.x, 3.0f / 5 * agent.speed, 1e-4f);
  EXPECT_NEAR(v.z, 4.0f / 5 * agent.speed, 1e-4f);
  o.transform().setPosition({4, 0.5f, 5.8f});
  EXPECT_EQ(agent.desiredVelocity(), Vec3{}) << "within the stopping distance";
  agent.resetPath();
  EXPECT_FALSE(agent.hasPath());
}

// A level built with its agent: the mesh is there as soon as the level has loaded, before its first frame,
// while a scene without agents (a menu) never pays for one.
TEST_F(NavMeshTest, LevelWithAnAgentHasItsMeshWhenItHasLoaded) {
  engine.scenes().registerScene("navLevel", [](Scene& s) {
    s.createObject("floor").addComponent<BoxCollider>().setSize({40, 1, 40});
    s.createObject("driver").addComponent<NavMeshAgent>();
    EXPECT_FALSE(s.system<NavMesh>().buildAttempted()) << "not before the level is complete";
  });
  engine.scenes().registerScene("navMenu", [](Scene& s) {
    s.createObject("floor").addComponent<BoxCollider>().setSize({40, 1, 40});
  });
  ASSERT_TRUE(engine.scenes().loadNow("navLevel"));
  EXPECT_TRUE(nav().isBuilt());
  ASSERT_TRUE(engine.scenes().loadNow("navMenu"));
  EXPECT_FALSE(nav().buildAttempted());
  // An agent that joins a loaded level (a vehicle handed to the AI) has it built there and then.
  scene().createObject("lateDriver").addComponent<NavMeshAgent>();
  EXPECT_TRUE(nav().isBuilt());
}

// A long level is baked in many tiles: across their seams the way is as straight as on one piece, and a
// wall standing across a seam is still walked round.
TEST_F(NavMeshTest, PathsRunStraightAcrossTheTilesOfALongLevel) {
  // 212.5 m wide (x -112.5..100), 900 m long: cells of 0.88 m and tiles of 112.5 m, so a seam between
  // tiles runs along x = 0 and seven more cross the floor. Posts line the way 20 m either side.
  box("floor", {-6.25f, -0.5f, 0}, {212.5f, 1, 900});
  for (int i = 0; i < 30; ++i)
    for (float x : {-20.f, 20.f}) box("post", {x, 1, -440.f + 30 * static_cast<float>(i)}, {1, 2, 1});
  ASSERT_TRUE(nav().build());
  const std::vector<Vec3> straight = nav().findPath({0, 0, -440}, {0, 0, 440});
  ASSERT_GE(straight.size(), 2u);
  EXPECT_EQ(straight.size(), 2u) << "nothing in the way: start and end only";
  for (const Vec3& c : straight) EXPECT_LT(std::fabs(c.x), 1.0f) << "a corner off the line at z " << c.z;
  EXPECT_LT(distance(straight.back(), Vec3{0, 0, 440}), 0.5f);

  // A wall from the floor's left edge to x = 8, at a seam across the floor and between seams.
  for (float z : {0.f, 30.f}) {
    SCOPED_TRACE(z);
    engine.scenes().loadNow("nav");
    box("floor", {-6.25f, -0.5f, 0}, {212.5f, 1, 900});
    box("wall", {-52.25f, 1.5f, z}, {120.5f, 3, 1});
    ASSERT_TRUE(nav().build());
    const std::vector<Vec3> path = nav().findPath({-8, 0, z - 100}, {-8, 0, z + 100});
    ASSERT_GE(path.size(), 3u);
    // The way passes round the wall's right end (x 8, plus the agent's radius).
    bool throughGap = false;
    for (size_t i = 0; i + 1 < path.size(); ++i)
      for (int k = 0; k <= 200; ++k) {
        const Vec3 p = path[i] + (path[i + 1] - path[i]) * (static_cast<float>(k) / 200);
        if (std::fabs(p.z - z) < 0.5f) {
          EXPECT_GT(p.x, 8.0f) << "through the wall at x " << p.x;
          throughGap = true;
        }
      }
    EXPECT_TRUE(throughGap);
  }
}

// A level with a corridor is baked only along it: the agents' ways keep to it, and ground away from it,
// in a tile it crosses or in one it never reaches, is off the mesh.
TEST_F(NavMeshTest, ACorridorKeepsTheMeshAlongItsLine) {
  // The long floor of 112.5 m tiles; the line runs up x = 0, then bends to (60, 400); 15 m either side.
  box("floor", {-6.25f, -0.5f, 0}, {212.5f, 1, 900});
  nav().corridor = {{{0, 0, -440}, {0, 0, 0}, {60, 0, 400}}, 15};
  ASSERT_TRUE(nav().build());
  const std::vector<Vec3> path = nav().findPath({0, 0, -440}, {60, 0, 400});
  ASSERT_GE(path.size(), 2u);
  EXPECT_LT(distance(path.back(), Vec3{60, 0, 400}), 0.5f);
  struct Probe {
    Vec3 at;
    bool onMesh;
  };
  const Probe probes[] = {
      {{10, 0, -200}, true},    // 10 m off the straight
      {{-10, 0, -200}, true},   // and on its other side
      {{17, 0, -200}, false},   // 17 m off it, in a tile the line crosses
      {{40, 0, 200}, true},     // 10 m off the bend's segment (it passes (30, 200))
      {{-90, 0, -400}, false},  // in a tile the corridor never reaches
  };
  for (const Probe& p : probes)
    EXPECT_EQ(nav().nearestPoint(p.at, 1).has_value(), p.onMesh) << p.at.x << ", " << p.at.z;

  // A corridor away from all the ground leaves nothing to walk on.
  nav().corridor = {{{500, 0, 0}, {600, 0, 0}}, 15};
  EXPECT_FALSE(nav().build());
}

// A terrain's mesh lies on its surface, and a slope steeper than 40 degrees is no way at all.
TEST_F(NavMeshTest, TerrainMeshFollowsItsHillsAndStopsAtCliffs) {
  // 64 x 64 m, samples 2 m apart: a ramp rising 8 m over x = 0..32 (14 degrees), level beyond, and a
  // ridge across z = 40..42 rising 6 m (over 70 degrees) from x = 0 to x = 50.
  GameObject& o = scene().createObject("terrain");
  const int n = 33;
  TerrainData d = TerrainData::flat(n, {64, 20, 64});
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float ramp = std::min(static_cast<float>(x) * 2, 32.f) / 32 * 8;
      const bool ridge = z == 20 && x <= 25;
      d.setHeight(x, z, (ramp + (ridge ? 6.f : 0.f)) / 20);
    }
  ASSERT_TRUE(o.addComponent<Terrain>().setData(std::move(d)));
  o.addComponent<TerrainCollider>();
  ASSERT_TRUE(nav().build());
  const struct {
    float x, z, height;
  } points[] = {{4, 10, 1}, {16, 20, 4}, {27, 6, 6.75f}, {50, 10, 8}, {60, 60, 8}};
  for (const auto& p : points) {
    SCOPED_TRACE(::testing::Message() << "at " << p.x << ", " << p.z);
    const std::optional<Vec3> on = nav().nearestPoint({p.x, p.height + 1, p.z}, 2);
    ASSERT_TRUE(on.has_value());
    EXPECT_NEAR(on->y, p.height, 0.4f);
  }
  // From one side of the ridge to the other the way goes round its end at x = 50.
  const std::vector<Vec3> path = nav().findPath({10, 2.5f, 30}, {10, 2.5f, 52});
  ASSERT_GE(path.size(), 3u);
  float furthest = 0;
  for (const Vec3& c : path) furthest = std::max(furthest, c.x);
  EXPECT_GT(furthest, 50.0f);
}

}  // namespace
}  // namespace offroad::testing
