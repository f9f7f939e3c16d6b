#include "content/level/LevelBuilder.h"

#include <cmath>
#include <memory>

#include "content/FrontEndParts.h"
#include "content/LevelScene.h"
#include "content/MenuArt.h"
#include "content/MenuWidgets.h"
#include "content/UiBuilder.h"
#include "content/level/CourseDriving.h"
#include "content/level/LevelCourse.h"
#include "content/level/LevelDrivers.h"
#include "content/level/LevelFile.h"
#include "content/level/LevelItems.h"
#include "content/level/LevelScatter.h"
#include "content/level/LevelTerrain.h"
#include "content/level/TrackMesh.h"
#include "content/scenery/Landscapes.h"
#include "level/Playerrespawn.h"
#include "level/UiController.h"
#include "level/vehicle/VehicleController.h"
#include "level/WorldBounds.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/RenderSettings.h"
#include "platform/scene/Light.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {

constexpr float kSpawnLift = 0.6f;        // metres above the road: a vehicle put there settles onto it
constexpr float kWallHeight = 400;        // the walls reach far above the highest rim
constexpr float kWallInset = 4;           // metres inside the terrain's edge
constexpr float kMapRibbonLift = 0.4f;
// Metres the drawn road may stray from the driven one: less than a pixel from the chase camera.
constexpr float kDrawnRoadTolerance = 0.02f;
constexpr Color kMapCourse{1.0f, 0.85f, 0.2f, 1};

LevelGround buildTerrain(Scene& s, const LevelCourse& c) {
  LevelGround ground = LevelTerrain::build(*c.level, c.course, c.road);
  GameObject& o = s.createObject("Terrain");
  o.layer = LevelBuilder::kGroundLayer;
  o.transform().setPosition(ground.corner);
  Terrain& terrain = o.addComponent<Terrain>();
  std::string error;
  if (!terrain.setData(ground.data, &error)) s.engine().log().error("level: " + c.level->file + ": " + error);
  o.addComponent<TerrainCollider>();
  return ground;
}

void buildTrack(Scene& s, const LevelCourse& c) {
  const std::vector<std::pair<float, float>> bridges = bridgeSpans(c.level->items);
  const RoadSurface surface = c.level->course.surface;
  Mesh mesh = TrackMesh::build(c.course, c.road, c.level->course.width, TrackMesh::surfaceColor(surface), bridges);
  GameObject& track = s.createObject("Track");
  track.tag = "track";
  track.layer = LevelBuilder::kTrackLayer;
  MeshCollider& collider = track.addComponent<MeshCollider>();
  collider.setMesh(mesh);
  const float friction = surface == RoadSurface::Sand ? 0.45f : surface == RoadSurface::Mud ? 0.5f : 0.6f;
  collider.setSharedMaterial(std::make_shared<PhysicMaterial>(TrackMesh::surfaceName(surface), friction));
  // The wheels drive on every cross-section; the eye needs only those where the road bends or changes slope.
  track.addComponent<MeshFilter>().setMesh(TrackMesh::build(c.course, c.road, c.level->course.width,
                                                            TrackMesh::surfaceColor(surface), bridges, 0,
                                                            kDrawnRoadTolerance));
  track.addComponent<MeshRenderer>();

  // The course for the minimap: a bright ribbon only the map camera sees.
  Mesh ribbon = TrackMesh::build(c.course, c.road, c.level->course.width * 1.6f, kMapCourse, {}, kMapRibbonLift,
                                 kDrawnRoadTolerance);
  GameObject& map = s.createObject("CourseMap");
  map.layer = LevelBuilder::kMapLayer;
  map.addComponent<MeshFilter>().setMesh(std::move(ribbon));
  map.addComponent<MeshRenderer>().lit = false;
  s.system<NavMesh>().sourceLayers = 1u << LevelBuilder::kTrackLayer;
}

void buildBounds(Scene& s, const LevelCourse& c) {
  const Vec2 size = c.level->terrain.size;
  const float hx = size.x / 2 - kWallInset, hz = size.y / 2 - kWallInset;
  GameObject& walls = s.createObject("WorldWalls");
  struct Wall {
    const char* name;
    Vec3 centre, size;
  };
  const Wall list[4] = {{"wallWest", {-hx - 1, 0, 0}, {2, kWallHeight, size.y}},
                        {"wallEast", {hx + 1, 0, 0}, {2, kWallHeight, size.y}},
                        {"wallSouth", {0, 0, -hz - 1}, {size.x, kWallHeight, 2}},
                        {"wallNorth", {0, 0, hz + 1}, {size.x, kWallHeight, 2}}};
  for (const Wall& w : list) {
    GameObject& o = s.createObject(w.name, &walls);
    o.transform().setPosition(w.centre);
    o.addComponent<BoxCollider>().setSize(w.size);
  }
  WorldBounds& bounds = s.createObject("WorldBounds").addComponent<WorldBounds>();
  bounds.minX = -hx;
  bounds.maxX = hx;
  bounds.minZ = -hz;
  bounds.maxZ = hz;
  if (Playerrespawn* respawn = s.findObjectOfType<Playerrespawn>(true)) bounds.spawnPoints = respawn->spawnPoints;
}

void applyLook(Scene& s, const LevelLook& l, const TerrainShape& terrain) {
  RenderSettings& r = s.system<RenderSettings>();
  // The land's colours first; the level's own sun, sky and fog over them.
  const scenery::Landscape* land = scenery::landscape(l.landscape);
  if (!land) land = scenery::landscape(scenery::landscapeForGround(terrain.ground, terrain.trees));
  scenery::applyLandPalette(r, *land);
  const float e = l.sunElevation * kDegToRad, a = l.sunAzimuth * kDegToRad;
  r.sunDirection = -Vec3{std::sin(a) * std::cos(e), std::sin(e), std::cos(a) * std::cos(e)};
  r.sunColor = l.sunColor;
  r.sunIntensity = l.sunIntensity;
  // The scene's sun light, when it has one, stands where the level's sun is.
  if (GameObject* sun = s.find("Sun", true))
    if (auto* light = sun->getComponent<Light>()) {
      sun->transform().setRotation(Quat::lookRotation(r.sunDirection));
      light->color = l.sunColor;
      light->intensity = l.sunIntensity;
    }
  r.ambientColor = l.ambient;
  r.skyTopColor = l.skyTop;
  r.skyHorizonColor = l.skyHorizon;
  r.fog = true;
  r.fogColor = l.fogColor;
  r.fogStart = l.fogStart;
  r.fogEnd = l.fogEnd;
}

// The common parts' cameras: the main camera leaves the map layer out, the map camera flies high above the
// land (it keeps its height while it follows the vehicle) and sees down to the lowest ground.
void setUpCameras(Scene& s, const LevelCourse& c, const LevelGround& ground) {
  if (GameObject* main = s.find("Main Camera", true))
    if (auto* cam = main->getComponent<Camera>()) cam->cullingMask &= ~(1u << LevelBuilder::kMapLayer);
  if (GameObject* map = s.find("MinimapCamera", true)) {
    const Vec3 start = c.worldPoint(0);
    const float top = ground.corner.y + ground.data.size.y;
    map->transform().setPosition({start.x, top + 60, start.z});
    if (auto* cam = map->getComponent<Camera>()) {
      cam->farClip = top - ground.corner.y + 120;
      // The land and the course: the vehicles (a few thousand triangles each) and the items would be
      // drawn under the map's own marks, or as specks.
      cam->cullingMask = (1u << LevelBuilder::kGroundLayer) | (1u << LevelBuilder::kMapLayer);
    }
  }
}

// The common parts of the scene, from the level's description.
LevelSettings settingsOf(const LevelCourse& c, int levelNumber) {
  const LevelDescription& level = *c.level;
  LevelSettings settings;
  settings.levelNumber = levelNumber;
  settings.title = "LEVEL " + std::to_string(levelNumber) + (level.title.empty() ? "" : " - " + level.title);
  settings.objective = level.objective;
  settings.timeLimit = level.timeLimit;
  settings.counters = countersOf(level.items);
  float along = 0, offset = 0;
  level_drivers::startSlot(0, level.course.width, along, offset);
  // The vehicles start on the first spawn point: the player's start slot.
  settings.spawnPoints.push_back({c.worldPoint(along, offset), c.course.heading(along)});
  for (float d : level.spawnPoints)
    if (d > along) settings.spawnPoints.push_back({c.worldPoint(d), c.course.heading(d)});
  for (float d : CourseDriving::waypointDistances(along, c.course.length())) settings.course.push_back(c.worldPoint(d));
  return settings;
}

// A level that cannot be played says why, with a way back to the menu, in the front end's face.
void showLevelError(Scene& s, const std::string& error) {
  using namespace menu_ui;
  menu_art::ensureMenuArt();
  GameObject& camera = s.createObject("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<Camera>();
  UiController& controller = s.createObject("LevelController").addComponent<UiController>();
  GameObject& canvas = ui_parts::backdropCanvas(s);
  GameObject& panel = overlay(s, &canvas, "levelError");
  GameObject& box = card(s, &panel, "levelErrorCard", {0.5f, 0.5f}, {0, 0}, {980, 440});
  badge(s, box, "levelErrorBadge", menu_art::kClose, palette::kBad, "levelErrorIcon");
  heading(s, &box, "levelErrorTitle", "THIS LEVEL CANNOT BE LOADED", {0.5f, 0}, {0, 124}, 900, 36);
  text(s, &box, "levelErrorText", error, {0.5f, 0}, {0, 196}, {900, 140}, 22, palette::kMutedText);
  button(s, &box, "home", "MENU", menu_art::kHome, {0.5f, 1}, {0, -30}, {240, 64}, controller, "home");
}

}  // namespace

LevelCourse& LevelBuilder::build(Scene& s, const LevelDescription& level, int levelNumber) {
  GameObject& courseObject = s.createObject("LevelCourse");
  LevelCourse& c = courseObject.addComponent<LevelCourse>();
  c.level = std::make_shared<const LevelDescription>(level);
  c.course = CourseSpline::withRunOut(level.course.points, LevelFile::kRunOut);
  c.road = RoadProfile::along(c.course, level.terrain, bridgeSpans(level.items));
  c.finishAt = c.course.length() - LevelFile::kRunOut;

  const LevelSceneParts parts = buildLevelCommonParts(s, settingsOf(c, levelNumber));
  for (const LevelVehicle& v : parts.vehicles.vehicles)
    if (auto* car = v.root->getComponent<VehicleController>()) car->UseTerrainSplatMapForGroundPhysic = true;
  const LevelGround ground = buildTerrain(s, c);
  buildTrack(s, c);
  buildBounds(s, c);
  applyLook(s, level.look, level.terrain);
  setUpCameras(s, c, ground);
  level_drivers::buildBrakeZones(s, c);
  level_items::placeItems(s, c);
  level_items::placeOpponents(s, c);
  if (const Terrain* terrain = Terrain::activeTerrain(s)) level_scatter::scatter(s, c, *terrain);
  return c;
}

bool LevelBuilder::buildFromFile(Scene& s, int levelNumber) {
  const std::string name = "level" + std::to_string(levelNumber);
  const LevelLoadResult loaded = LevelFile::load(LevelFile::pathOf(name));
  if (!loaded.ok()) {
    s.engine().log().error("level: " + loaded.error);
    showLevelError(s, loaded.error);
    return false;
  }
  build(s, *loaded.level, levelNumber);
  return true;
}

}  // namespace offroad
