#pragma once
// The level scenes "level1" .. "level15". Every level scene is made of the same common parts, built from the
// level's settings (LevelSettings): the level controller and its screens (LevelHud), the five player
// vehicles (LevelVehicles) with DisplaySelectedCar, the main camera with the chase camera, the minimap camera,
// the countdown (Timer2), the spawn points with Playerrespawn, the camera switch (SwithCamras), the waypoint
// course, the sun, the level's music (following the Music switch) and the ad manager. A level builder adds the ground, the road and the level's items on top
// (the prefabs of content/prefabs/). Until each level has its own course, every level scene shares one.
#include <string>

#include "content/LevelHud.h"
#include "content/LevelSettings.h"
#include "content/LevelVehicles.h"

namespace offroad {

class Playerrespawn;
class SceneManager;
class SwithCamras;
class Timer2;
class UiController;
class WaypointCourse;

struct LevelSceneParts {
  UiController* controller = nullptr;
  /// nullptr when the level has no countdown.
  Timer2* timer = nullptr;
  Playerrespawn* respawn = nullptr;
  SwithCamras* cameraSwitch = nullptr;
  WaypointCourse* course = nullptr;
  LevelHud hud;
  LevelVehicles vehicles;
  /// Empty when built; otherwise why the settings were refused (nothing was built).
  std::string error;
  bool ok() const { return error.empty(); }
};

/// The common parts of a level scene. Refused settings build nothing; the error is logged as
/// "content: <error>" and returned.
LevelSceneParts buildLevelCommonParts(Scene& scene, const LevelSettings& level);
LevelSceneParts buildLevelCommonParts(Scene& scene, const LevelSettings& level, const std::string& vehiclesFile);

/// A level scene on the shared course; `levelNumber` is 1 .. 15.
LevelSceneParts buildLevelScene(Scene& scene, int levelNumber);

}  // namespace offroad
