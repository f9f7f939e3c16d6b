#include "content/LevelScene.h"

#include "ads/AdsManager.h"
#include "content/SharedCourse.h"
#include "content/VehicleTuningFile.h"
#include "content/prefabs/DrivingSceneParts.h"
#include "content/scenery/SceneryScatter.h"
#include "front/musiccontroller.h"
#include "level/Playerrespawn.h"
#include "level/SwithCamras.h"
#include "platform/ui/Text.h"
#include "level/Timer2.h"
#include "level/UiController.h"
#include "level/minimap.h"
#include "level/vehicle/VehicleFollowCamera.h"
#include "level/vehicle/WaypointCourse.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Camera.h"

namespace offroad {

namespace {

void cameras(Scene& s, const Place& start) {
  GameObject& main = s.createObject("Main Camera");
  main.tag = "MainCamera";
  main.transform().setPositionAndRotation(start.toWorld({0, 2.5f, -7}), start.rotation());
  main.addComponent<Camera>().fieldOfView = 50;
  main.addComponent<VehicleFollowCamera>();

  // The map: straight down from high above, following the vehicle, drawn into the picture "minimap".
  GameObject& map = s.createObject("MinimapCamera");
  map.tag = "minimap";
  Camera& view = map.addComponent<Camera>();
  view.targetTexture = "minimap";
  // About the size it is shown at: every pixel of the map is a pixel of the world drawn again.
  view.targetWidth = view.targetHeight = 256;
  view.cullingMask &= ~(1u << scenery::kSceneryLayer);
  view.redrawEvery = 2;
  view.orthographic = true;
  view.orthographicSize = 60;
  view.farClip = 400;
  map.transform().setPosition(start.position + Vec3{0, 120, 0});
  map.transform().setEulerAngles({90, 0, 0});
  map.addComponent<minimap>();
}

// The level's own tune, under the vehicle's sounds; musiccontroller applies the menu's Music switch.
void music(Scene& s) {
  GameObject& o = s.createObject("levelMusic");
  AudioSource& tune = o.addComponent<AudioSource>();
  tune.clip = GameSounds::levelMusic();
  tune.loop = true;
  tune.volume = 0.45f;
  tune.playOnAwake = true;
  o.addComponent<musiccontroller>();
}

// How far (metres) from the course's line a computer's driver may be knocked or swerve and still find
// its way back: the road's half width and a wide verge.
constexpr float kDriversStrayFromCourse = 30;

void lookOfTheScene(Scene& s) {
  prefabs::sun(s);
  prefabs::skidMarks(s);
}

}  // namespace

LevelSceneParts buildLevelCommonParts(Scene& s, const LevelSettings& level) {
  return buildLevelCommonParts(s, level, VehicleTuningFile::defaultPath());
}

LevelSceneParts buildLevelCommonParts(Scene& s, const LevelSettings& level, const std::string& vehiclesFile) {
  LevelSceneParts parts;
  parts.error = level.validate();
  if (!parts.ok()) {
    s.engine().log().error("content: " + parts.error);
    return parts;
  }
  const Place& start = level.spawnPoints.front();

  GameObject& controllerObject = s.createObject("LevelController");
  UiController& c = controllerObject.addComponent<UiController>();
  parts.controller = &c;
  s.createObject("AdsManager").addComponent<AdsManager>();
  SwithCamras& cameraSwitch = s.createObject("SwithCamras").addComponent<SwithCamras>();
  cameraSwitch.gamemanger = c;
  parts.cameraSwitch = &cameraSwitch;

  parts.hud = buildLevelHud(s, c, cameraSwitch, level);
  lookOfTheScene(s);
  music(s);
  cameras(s, start);
  parts.vehicles = buildLevelVehicles(s, start, parts.hud, vehiclesFile);

  if (level.hasTimer) {
    Timer2& timer = s.createObject("Timer").addComponent<Timer2>();
    timer.TotalTime = level.timeLimit;
    timer.minsText = parts.hud.minsText;
    timer.secsText = parts.hud.secsText;
    parts.timer = &timer;
  }

  GameObject& spawns = s.createObject("spawnPoints");
  Playerrespawn& respawn = spawns.addComponent<Playerrespawn>();
  respawn.gamemanger = c;
  for (size_t i = 0; i < level.spawnPoints.size(); ++i) {
    const Place& p = level.spawnPoints[i];
    GameObject& point = s.createObject("spawnPoint" + std::to_string(i + 1));
    point.transform().setPositionAndRotation(p.position + Vec3{0, parts.vehicles.spawnHeight, 0}, p.rotation());
    respawn.spawnPoints.emplace_back(point);
  }
  parts.respawn = &respawn;

  GameObject& courseObject = s.createObject("WaypointCourse");
  WaypointCourse& course = courseObject.addComponent<WaypointCourse>();
  for (const Vec3& p : level.course) {
    GameObject& point = s.createObject("waypoint", &courseObject);
    point.transform().setPosition(p);
    course.waypoints.emplace_back(point.transform());
  }
  parts.course = &course;
  // The computer's drivers keep to the course: the navigation mesh is baked only around it.
  s.system<NavMesh>().corridor = {level.course, kDriversStrayFromCourse};
  return parts;
}

LevelSceneParts buildLevelScene(Scene& s, int levelNumber) {
  const LevelSettings level = sharedCourseSettings(levelNumber);
  LevelSceneParts parts = buildLevelCommonParts(s, level);
  if (parts.ok()) buildSharedCourse(s, level);
  return parts;
}

}  // namespace offroad
