#pragma once
// Turns a level description into the level-specific part of a level scene: the terrain, the road (tagged
// "track"), the walls that close the world, spawn points, the AI's waypoint course and brake zones, the
// look, the course on the minimap, opponents and the items along the course. The common parts of every
// level scene (controller, panels, cameras) come from buildLevelScene; this builds on top of them.
//
// Objects it makes (names are what tests and scenario scripts address):
//   LevelCourse            LevelCourse: the description, the road's line and heights, the finish
//   Terrain                Terrain + TerrainCollider
//   Track                  tag "track", layer kTrackLayer: the road's mesh and collider with its surface
//   WorldWalls/wall...     four static walls just inside the terrain's rim
//   WorldBounds            WorldBounds: puts back vehicles that leave the world
//   SpawnPoints/spawnPoint1..N
//   WaypointCourse/waypoint1..N, BrakeZones/brakeZone1..N
//   CourseMap              the course drawn for the minimap camera only (layer kMapLayer)
//   opo1, opo2             opponents with their AI drivers
#include <string>

#include "content/level/LevelDescription.h"

namespace offroad {

class LevelCourse;
class Scene;

class LevelBuilder {
 public:
  /// Layer of roads and bridges: the only geometry the navigation mesh is baked from.
  static constexpr int kTrackLayer = 8;
  /// Layer seen only by the minimap camera.
  static constexpr int kMapLayer = 9;

  /// Builds a checked description into `scene`. Returns the scene's LevelCourse.
  static LevelCourse& build(Scene& scene, const LevelDescription& level);
  /// Reads data/levels/<scene name>.json and builds it. A file that cannot be played is not built: the
  /// level shows the file's error on a panel "levelError" (with a way back to the menu) and the log gets
  /// "level: <error>". Returns false then.
  static bool buildFromFile(Scene& scene, const std::string& levelName);
};

}  // namespace offroad
