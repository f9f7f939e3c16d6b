/*
 * Opens levels as game scenes and checks the objects the builder leaves in them: track, spawn
 * points, waypoints, brake zones, cameras and look. One test then drops the player's vehicle below
 * the land and runs the simulation until the world bounds act, and another loads a level whose
 * file cannot be read and expects an error screen. The last test calls the bounds rules directly,
 * without a scene.
 */
#include "content/level/LevelBuilder.h"

#include <gtest/gtest.h>

#include "content/LevelScene.h"
#include "content/level/LevelCourse.h"
#include "level/UiController.h"
#include "level/WorldBounds.h"
#include "level/vehicle/BrakeZone.h"
#include "level/vehicle/WaypointCourse.h"
#include "platform/core/DataFolder.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/save/SaveRecord.h"
#include "platform/scene/Camera.h"
#include "platform/scene/RenderSettings.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "support/GameScreens.h"

using namespace offroad;
using offroad::testing::GameScreens;

namespace {

class LevelBuilderTest : public ::testing::Test, protected GameScreens {
 protected:
  Scene& open(const std::string& level) {
    // The chosen vehicle is written to the save record before the scene opens, so that it is
    // already there while the level is built.
    record().setInt(save_keys::kSelectedVehicle, 110);
    // The qualified name is needed: a plain open(level) would call this method again without end.
    return GameScreens::open(level);
  }
};

TEST_F(LevelBuilderTest, ALevelFileBecomesTerrainRoadCourseAndSpawnPoints) {
  Scene& s = open("level1");
  LevelCourse* course = s.findObjectOfType<LevelCourse>();
  ASSERT_NE(course, nullptr);
  EXPECT_EQ(text("objectiveText"), "Follow the dirt road to the finish before the time runs out.");
  EXPECT_EQ(text("objectiveTitle"), "LEVEL 1 - Meadow Run");
  ASSERT_NE(Terrain::activeTerrain(s), nullptr);

  GameObject* track = s.find("Track");
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(track->tag, "track");
  EXPECT_EQ(track->layer, LevelBuilder::kTrackLayer);
  EXPECT_EQ(track->getComponent<MeshCollider>()->materialName(), "Dirt (Instance)");
  // A layer is a bit number and sourceLayers a mask, hence the shift. Equality means the
  // navigation mesh is built from the track layer alone.
  EXPECT_EQ(s.system<NavMesh>().sourceLayers, 1u << LevelBuilder::kTrackLayer);

  // A spawn point at least every 150 m of course, each on the road.
  float previous = 0;
  int spawns = 0;
  // The loop ends at the first number that has no object, so a gap in the numbering hides the
  // points after it. Since previous starts at 0, the first point must also lie within 150 m of the
  // start.
  for (int n = 1; GameObject* p = s.find("spawnPoint" + std::to_string(n)); ++n, ++spawns) {
    const float along = course->nearestAlong(p->transform().position());
    EXPECT_LE(along - previous, 150) << p->name;
    EXPECT_NEAR(p->transform().position().y, course->road.height(along) + 0.6f, 0.3f);
    previous = along;
  }
  EXPECT_GE(spawns, 12);
  // The loop compares neighbouring points only, so the stretch from the last one to the finish is
  // checked here.
  EXPECT_LE(course->finishAt - previous, 150);

  // Waypoints wider apart than the AI's pass radius; brake zones are triggers.
  WaypointCourse* waypoints = s.findObjectOfType<WaypointCourse>();
  ASSERT_NE(waypoints, nullptr);
  ASSERT_GE(waypoints->waypoints.size(), 25u);
  // This is the straight line between waypoints, which on a bend is shorter than the distance
  // along the course.
  for (size_t i = 1; i < waypoints->waypoints.size(); ++i)
    EXPECT_GT((waypoints->waypoints[i]->position() - waypoints->waypoints[i - 1]->position()).length(), 40);
  const std::vector<BrakeZone*> zones = s.findObjectsOfType<BrakeZone>();
  ASSERT_FALSE(zones.empty());
  EXPECT_TRUE(zones.front()->gameObject().getComponent<BoxCollider>()->isTrigger());

  // The course ribbon is for the map camera only.
  EXPECT_EQ(s.find("CourseMap")->layer, LevelBuilder::kMapLayer);
  EXPECT_EQ(s.find("Main Camera")->getComponent<Camera>()->cullingMask & (1u << LevelBuilder::kMapLayer), 0u);
  // The map camera sees the course and the land only: the vehicles are the map's own marks.
  const unsigned mapMask = s.find("MinimapCamera")->getComponent<Camera>()->cullingMask;
  // Equality, not a test of two bits: any further layer in the mask would fail.
  EXPECT_EQ(mapMask, (1u << LevelBuilder::kMapLayer) | (1u << LevelBuilder::kGroundLayer));
  EXPECT_EQ(s.find("Terrain")->layer, LevelBuilder::kGroundLayer);

  // The meadow's grass under level 1's own sky.
  const RenderSettings& look = s.system<RenderSettings>();
  EXPECT_FLOAT_EQ(look.terrainLayerColors[2].g, 0.52f);
  EXPECT_FLOAT_EQ(look.terrainLayerColors[2].b, 0.2f);
  EXPECT_FLOAT_EQ(look.fogStart, 150);
}

TEST_F(LevelBuilderTest, AVehicleThatFallsOutOfTheWorldIsPutBackWithoutARespawn) {
  Scene& s = open("level1");
  s.findObjectOfType<UiController>()->okObjective();
  GameObject* car = s.findWithTag("Player");
  ASSERT_NE(car, nullptr);
  GameObject* third = s.find("spawnPoint3");
  // The spot is 40 m below the third spawn point but only about 7 m to its side, so that point is
  // the one expected as nearest.
  const Vec3 below = third->transform().position() + Vec3{5, -40, 5};
  // Body and transform are moved together, so physics and scene agree on the position before the
  // first step.
  car->getComponent<Rigidbody>()->setPosition(below);
  car->transform().setPosition(below);
  // Two runs of one second bracket the delay: no return after the first, exactly one after the
  // second.
  f.simulate(1.0f);
  EXPECT_EQ(s.findObjectOfType<WorldBounds>()->returned, 0) << "not before a moment has passed";
  f.simulate(1.0f);
  EXPECT_EQ(s.findObjectOfType<WorldBounds>()->returned, 1);
  EXPECT_TRUE(f.log().contains("bounds: put car1 back at spawnPoint3"));
  EXPECT_LT((car->transform().position() - third->transform().position()).length(), 2);
  EXPECT_EQ(s.findObjectOfType<UiController>()->respCount, 0);
}

TEST_F(LevelBuilderTest, AnUnplayableLevelFileShowsItsErrorInsteadOfTheLevel) {
  f.load("level99", [](Scene& s) { LevelBuilder::buildFromFile(s, 99); });
  f.frames(1);
  // The same text must reach the log, with "level: " in front, and the screen. It gives the short
  // file name first and the full path in brackets.
  const std::string error = "level99.json: cannot be read (" + DataFolder::file("levels/level99.json") + ")";
  EXPECT_TRUE(f.log().contains("level: " + error));
  EXPECT_EQ(text("levelErrorText"), error);
  EXPECT_TRUE(f.scene().find("levelError")->activeInHierarchy());
  EXPECT_EQ(f.scene().find("objectivePanel", true), nullptr) << "no level behind the error";
  EXPECT_NE(f.scene().find("home"), nullptr) << "a way back to the menu";
}

TEST(WorldBoundsRules, NearestSpawnPointKeepsTheEarlierOneOnATie) {
  const Vec3 at{0, 0, 0};
  // The distances are 30, 10 and 10, so index 1 wins over index 2. Indices count from 0, and an
  // empty list gives -1.
  EXPECT_EQ(WorldBounds::nearestSpawnPoint({{30, 0, 0}, {0, 0, 10}, {10, 0, 0}}, at), 1);
  EXPECT_EQ(WorldBounds::nearestSpawnPoint({{5, 0, 0}}, at), 0);
  EXPECT_EQ(WorldBounds::nearestSpawnPoint({}, at), -1);
  WorldBounds b;
  b.minX = -100;
  b.maxX = 100;
  b.minZ = -50;
  b.maxZ = 50;
  EXPECT_FALSE(b.isOut({99, 0, 49}, 0));
  EXPECT_TRUE(b.isOut({101, 0, 0}, 0));
  EXPECT_TRUE(b.isOut({0, 0, -51}, 0));
  // With 0 as the second argument, the lower limit lies between -5.9 and -6.1.
  EXPECT_FALSE(b.isOut({0, -5.9f, 0}, 0));
  EXPECT_TRUE(b.isOut({0, -6.1f, 0}, 0));
}

}  // namespace
