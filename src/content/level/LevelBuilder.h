#pragma once
// Turns a level description into a level scene: the common parts of every level scene (controller, screens,
// vehicles, countdown, spawn points, cameras, waypoint course; buildLevelCommonParts) filled from the file,
// and on top of them the terrain, the road (tagged "track"), the walls that close the world, the brake zones,
// the look, the course on the minimap, the items along the course and the opponents.
//
// Objects it makes (names are what tests and scenario scripts address):
//   LevelCourse            LevelCourse: the description, the road's line and heights, the finish
//   Terrain                Terrain + TerrainCollider, layer kGroundLayer
//   Track                  tag "track", layer kTrackLayer: the road's mesh and collider with its surface
//   WorldWalls/wall...     four static walls just inside the terrain's rim
//   WorldBounds            WorldBounds: puts back vehicles that leave the world
//   BrakeZones/brakeZone1..N
//   CourseMap              the course drawn for the minimap camera only (layer kMapLayer)
//   the items' prefabs, and opo1, opo2 with their AI drivers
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
  /// The terrain's layer: the minimap camera sees only it and the map layer (the course drawn over the
  /// land; the vehicles and items are the map's marks or too small to matter from up there).
  static constexpr int kGroundLayer = 11;

  /// Builds a checked description into an empty scene as level `levelNumber` (1 .. 15). Returns the scene's
  /// LevelCourse.
  static LevelCourse& build(Scene& scene, const LevelDescription& level, int levelNumber);
  /// Reads data/levels/level<n>.json and builds it. A file that cannot be played is not built: the scene
  /// shows the file's error on a panel "levelError" (with a "home" button back to the menu) and the log
  /// gets "level: <error>". Returns false then.
  static bool buildFromFile(Scene& scene, int levelNumber);
};

}  // namespace offroad
