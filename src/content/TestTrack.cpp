/*
 * Builds a drivable scene in one pass: ground and obstacles first, then the AI course with its
 * brake zone, the bounds, the vehicles and the camera. Most positions are offsets from `kSpawn`,
 * while the slope, ramp and patches stand at absolute coordinates of their own, so moving the
 * spawn point leaves those four behind. Vehicles come from a tuning file, and one that fails to
 * load or build is noted and passed over while the rest go on. `DisplaySelectedCar` receives its
 * vehicles by matching the tuning's name to a field.
 */
#include "content/TestTrack.h"

#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "content/SkippedVehicles.h"
#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "content/prefabs/DrivingSceneParts.h"
#include "content/prefabs/PrefabParts.h"
#include "display/FPS3.h"
#include "display/FullScreenOption.h"
#include "level/vehicle/VehicleFollowCamera.h"
#include "level/WorldBounds.h"
#include "level/vehicle/BrakeZone.h"
#include "level/vehicle/BrakeZoneList.h"
#include "level/vehicle/WaypointCourse.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Camera.h"
#include "platform/scene/MeshFilter.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/MeshShapes.h"
#include "store/DisplaySelectedCar.h"

namespace offroad {

namespace {

constexpr Color kAsphalt{0.32f, 0.32f, 0.34f, 1};
constexpr Color kVerge{0.45f, 0.5f, 0.35f, 1};
constexpr Color kConcrete{0.62f, 0.6f, 0.56f, 1};
constexpr Color kGrass{0.25f, 0.55f, 0.2f, 1};
constexpr Color kSand{0.86f, 0.76f, 0.5f, 1};
constexpr Color kMarker{0.95f, 0.95f, 0.95f, 1};

/// A static box: collider and matching mesh, placed by its centre and rotation.
GameObject& solidBox(Scene& s, const std::string& name, const Vec3& size, const Vec3& centre,
                     const Quat& rotation, const Color& color,
                     std::shared_ptr<const PhysicMaterial> material = nullptr) {
  GameObject& o = s.createObject(name);
  o.transform().setPositionAndRotation(centre, rotation);
  BoxCollider& box = o.addComponent<BoxCollider>();
  // The collider takes the same size as the mesh below, so the surface that is seen is the one
  // that is hit.
  box.setSize(size);
  // Without a material the collider keeps the one it starts with; only the grass and sand patches
  // pass their own.
  if (material) box.setSharedMaterial(std::move(material));
  o.addComponent<MeshFilter>().setMesh(MeshShapes::box(size, color));
  o.addComponent<MeshRenderer>();
  return o;
}

/// A board tilted up by `degrees` towards +z whose top surface starts at `foot` on the ground.
GameObject& incline(Scene& s, const std::string& name, const Vec3& foot, float degrees, float length,
                    float width, const Color& color) {
  constexpr float kThickness = 1;
  const float a = degrees * kDegToRad;
  const Vec3 along{0, std::sin(a), std::cos(a)};
  const Vec3 normal{0, std::cos(a), -std::sin(a)};
  // The box is placed by its centre, so this goes half the length up the board and then half the
  // thickness down from its surface, which leaves the top edge exactly at `foot`. For the slope,
  // 60 m at 10 degrees climbs about 10.4 m over 59.1 m of ground; the ramp, 9 m at 15 degrees,
  // climbs about 2.3 m.
  const Vec3 centre = foot + along * (length / 2) - normal * (kThickness / 2);
  return solidBox(s, name, {width, kThickness, length}, centre, Quat::euler(-degrees, 0, 0), color);
}

void buildGround(Scene& s) {
  using namespace test_track;
  const float length = kStraightLength + 200;
  // With a 2400 m straight the slab is 2600 m long and centred at z = 1150, so it runs from -150
  // to 2450: 150 m behind the spawn point and 50 m past the last distance board. The slab is 1 m
  // thick and centred at y = -0.5, which puts its top at y = 0.
  const float zCentre = kSpawn.z + kStraightLength / 2 - 50;
  // One wide slab carries everything; the road is a painted strip on it.
  // The ground slab shades nothing but itself; it takes shadows, it casts none.
  solidBox(s, "Ground", {160, 1, length}, {kSpawn.x, -0.5f, zCentre}, Quat::identity(), kVerge)
      .getComponent<MeshRenderer>()
      ->castsShadows = false;
  // The road lies 5 mm above the slab so that the two surfaces don't flicker through each other.
  prefabs::meshObject(s, nullptr, "Road", MeshShapes::plane(14, length, 1, 40, kAsphalt),
                      {kSpawn.x, 0.005f, zCentre})
      .getComponent<MeshRenderer>()
      ->castsShadows = false;
  // Distance boards every 100 m beside the straight.
  for (int metres = 100; metres <= static_cast<int>(kStraightLength); metres += 100)
    prefabs::meshObject(s, nullptr, "Marker" + std::to_string(metres),
                        MeshShapes::box({0.2f, 1.2f, 0.6f}, kMarker),
                        {kSpawn.x + 9, 0.6f, kSpawn.z + static_cast<float>(metres)});
}

void buildFeatures(Scene& s) {
  using namespace test_track;
  incline(s, "Slope", kSlopeFoot, kSlopeDegrees, kSlopeLength, kSlopeWidth, kConcrete);
  incline(s, "Ramp", kRampFoot, kRampDegrees, kRampLength, 6, kConcrete);
  auto grass = std::make_shared<PhysicMaterial>("Grass", 0.5f);
  auto sand = std::make_shared<PhysicMaterial>("Sand", 0.45f);
  // A patch is 0.1 m thick and centred at y = -0.03, so its top is at 0.02 and its underside is
  // buried at -0.08. Wheels therefore touch the patch and its material, not the slab beneath.
  solidBox(s, "GrassPatch", {20, 0.1f, 40}, kGrassCentre + Vec3{0, -0.03f, 0}, Quat::identity(), kGrass,
           grass);
  solidBox(s, "SandPatch", {20, 0.1f, 40}, kSandCentre + Vec3{0, -0.03f, 0}, Quat::identity(), kSand, sand);
}

}  // namespace

Vec3 test_track::slopePoint(float along) {
  const float a = kSlopeDegrees * kDegToRad;
  // This is the same direction `incline` uses, so the point lies on the board's top surface. For
  // `along` = 30 it gives about (45, 5.2, 49.5). The value isn't clamped: beyond 0 to 60 the point
  // is off the board.
  return kSlopeFoot + Vec3{0, std::sin(a), std::cos(a)} * along;
}

void buildTestTrack(Scene& s) {
  buildTestTrack(s, VehicleTuningFile::defaultPath());
}

void buildTestTrack(Scene& s, const std::string& vehiclesFile) {
  using namespace test_track;
  prefabs::sun(s);

  buildGround(s);
  buildFeatures(s);

  prefabs::skidMarks(s);

  // The developer's read-outs: the frame rate and the F5 fullscreen switch.
  GameObject& display = s.createObject("Display");
  display.addComponent<FPS3>();
  display.addComponent<FullScreenOption>();

  // The course an AI driver (--autodrive) follows: up the straight and back, a loop. The waypoints stand
  // wider apart than the driver's 40 m pass radius (two within it would count at once), and a brake zone
  // slows it for the far turnaround.
  GameObject& course = s.createObject("WaypointCourse");
  WaypointCourse& waypoints = course.addComponent<WaypointCourse>();
  // The order is the driving order. The last two points are 60 m apart across the track and make
  // the turn, after which the loop closes with the long run back to the first point.
  for (const Vec3& p : {Vec3{0, 0, 150}, Vec3{0, 0, 400}, Vec3{0, 0, 650}, Vec3{30, 0, 770}, Vec3{-30, 0, 770}}) {
    GameObject& point = s.createObject("waypoint", &course);
    point.transform().setPosition(test_track::kSpawn + p);
    waypoints.waypoints.emplace_back(point.transform());
  }
  GameObject& zones = s.createObject("BrakeZones");
  BrakeZoneList& zoneList = zones.addComponent<BrakeZoneList>();
  for (const auto& [name, from, to] : {std::tuple{"brakeZoneFar", 560.f, 820.f}}) {
    GameObject& zone = s.createObject(name, &zones);
    // From 560 to 820 the zone is centred at z = 690 and 260 m long, so it takes in the waypoint
    // at 650 and both turning points at 770. It reaches from y = -1 to 5, low enough to meet a
    // vehicle on the ground.
    zone.transform().setPosition(test_track::kSpawn + Vec3{0, 2, (from + to) / 2});
    BoxCollider& box = zone.addComponent<BoxCollider>();
    box.setSize({150, 6, to - from});
    // A trigger detects the vehicle without blocking it; as a solid box it would be a wall across
    // the track.
    box.setIsTrigger(true);
    zone.addComponent<BrakeZone>().targetSpeed = 35;
    zoneList.brakeZones.emplace_back(zone.transform());
  }
  // A vehicle that leaves the ground is put back at the start instead of falling for ever.
  GameObject& spawn = s.createObject("spawnPoint1");
  spawn.transform().setPosition(test_track::kSpawn + Vec3{0, 0.6f, 0});
  WorldBounds& bounds = s.createObject("WorldBounds").addComponent<WorldBounds>();
  // These limits match the edges of the ground slab, x from -80 to 80 and z from -150 to 2450.
  // Change them together with `buildGround`, or a vehicle could be sent back while still on the
  // ground.
  bounds.minX = test_track::kSpawn.x - 80;
  bounds.maxX = test_track::kSpawn.x + 80;
  bounds.minZ = test_track::kSpawn.z - 150;
  bounds.maxZ = test_track::kSpawn.z + test_track::kStraightLength + 50;
  bounds.spawnPoints.emplace_back(spawn);

  DisplaySelectedCar& selector = s.createObject("DisplaySelectedCar").addComponent<DisplaySelectedCar>();
  // Maps a tuning name to the selector field to fill. A vehicle with another name is still built
  // but stays inactive and unassigned, and if a name occurs twice the later vehicle takes the
  // field.
  std::map<std::string, Handle<GameObject>*> fields = {{"car1", &selector.car1},
                                                       {"car2", &selector.car2},
                                                       {"car3", &selector.car3},
                                                       {"car4", &selector.car4},
                                                       {"car5", &selector.car5}};
  SkippedVehicles skipped(s.engine().log());
  for (const VehicleTuningResult& r : VehicleTuningFile::load(vehiclesFile)) {
    if (!r.ok()) {
      skipped.add(r.error);
      continue;
    }
    // At rest the wheels reach `groundClearance` below the vehicle's origin, so this leaves them 2
    // cm above the ground. With a clearance of 0.3 the origin is at 0.32. All vehicles share this
    // spot, which works because `VehiclePrefab::build` returns them inactive.
    const Vec3 at = kSpawn + Vec3{0, r.tuning.groundClearance + 0.02f, 0};
    VehicleBuildResult built = VehiclePrefab::build(s, r.tuning, at);
    if (!built.ok()) {
      skipped.add(built.error);
      continue;
    }
    if (auto field = fields.find(r.tuning.name); field != fields.end()) *field->second = built.vehicle;
  }
  skipped.tellPlayer();

  GameObject& camera = s.createObject("Main Camera");
  camera.tag = "MainCamera";
  camera.transform().setPosition(kSpawn + Vec3{0, 2, -6});
  camera.addComponent<Camera>().fieldOfView = 50;
  camera.addComponent<VehicleFollowCamera>();
}

void registerTestTrack(SceneManager& scenes) {
  // The lambda picks the one-argument overload, since the bare name `buildTestTrack` would be
  // ambiguous here.
  scenes.registerScene(test_track::kSceneName, [](Scene& s) { buildTestTrack(s); });
}

}  // namespace offroad
