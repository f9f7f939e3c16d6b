#include "content/level/LevelDrivers.h"

#include <map>

#include "content/VehiclePrefab.h"
#include "content/VehicleTuningFile.h"
#include "content/level/CourseDriving.h"
#include "content/level/LevelCourse.h"
#include "level/vehicle/BrakeZone.h"
#include "level/vehicle/BrakeZoneList.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleController.h"
#include "level/vehicle/VehicleFollowCamera.h"
#include "level/vehicle/WaypointCourse.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "store/DisplaySelectedCar.h"

namespace offroad::level_drivers {

namespace {
constexpr float kZoneHeight = 8;
constexpr float kZoneExtraWidth = 12;  // metres beyond the road, so a vehicle cutting a bend stays inside
// The player starts in front: a race is won by driving well, not by overtaking on a narrow road.
constexpr float kStartAlong = 22;
constexpr float kGridRow = 9;  // metres between the rows of the start

// The vehicle's origin on the road: ground clearance above it, plus a little to settle.
Vec3 placeOnRoad(const LevelCourse& c, float along, float offset, const VehicleTuning& t) {
  return c.worldPoint(along, offset, t.groundClearance + 0.15f);
}

void makeTerrainAware(GameObject& vehicle) {
  if (auto* car = vehicle.getComponent<VehicleController>()) car->UseTerrainSplatMapForGroundPhysic = true;
}
}  // namespace

void startSlot(int slot, float roadWidth, float& along, float& offset) {
  const float lane = roadWidth / 4;
  switch (slot) {
    case 1: along = kStartAlong - kGridRow; offset = lane; return;
    case 2: along = kStartAlong - 2 * kGridRow; offset = -lane; return;
    default: along = kStartAlong; offset = -lane / 2; return;
  }
}

void buildCourseForDrivers(Scene& s, const LevelCourse& c) {
  GameObject& courseObject = s.createObject("WaypointCourse");
  WaypointCourse& waypoints = courseObject.addComponent<WaypointCourse>();
  int n = 0;
  for (float d : CourseDriving::waypointDistances(kStartAlong, c.course.length())) {
    GameObject& p = s.createObject("waypoint" + std::to_string(++n), &courseObject);
    p.transform().setPositionAndRotation(c.worldPoint(d), c.rotationAt(d));
    waypoints.waypoints.emplace_back(p.transform());
  }

  GameObject& zonesObject = s.createObject("BrakeZones");
  BrakeZoneList& list = zonesObject.addComponent<BrakeZoneList>();
  const float width = c.level->course.width + kZoneExtraWidth;
  n = 0;
  std::vector<float> cautions;
  for (const LevelItem& item : c.level->items)
    if (item.type == "animal") cautions.push_back(item.at);
  for (const BrakeZoneSpan& span : CourseDriving::brakeZones(c.course, cautions)) {
    const float mid = (span.from + span.to) / 2, length = span.to - span.from;
    GameObject& z = s.createObject("brakeZone" + std::to_string(++n), &zonesObject);
    z.transform().setPositionAndRotation(c.worldPoint(mid, 0, kZoneHeight / 2 - 1), c.rotationAt(mid));
    BoxCollider& box = z.addComponent<BoxCollider>();
    box.setSize({width, kZoneHeight, length});
    box.setIsTrigger(true);
    z.addComponent<BrakeZone>().targetSpeed = span.targetSpeed;
    list.brakeZones.emplace_back(z.transform());
  }
}

void ensurePlayerVehicles(Scene& s, const LevelCourse& c) {
  Log& log = s.engine().log();
  if (s.findObjectsOfType<VehicleController>(true).empty()) {
    DisplaySelectedCar& selector = s.createObject("DisplaySelectedCar").addComponent<DisplaySelectedCar>();
    std::map<std::string, Handle<GameObject>*> fields = {{"car1", &selector.car1},
                                                         {"car2", &selector.car2},
                                                         {"car3", &selector.car3},
                                                         {"car4", &selector.car4},
                                                         {"car5", &selector.car5}};
    float along = 0, offset = 0;
    startSlot(0, c.level->course.width, along, offset);
    for (const VehicleTuningResult& r : VehicleTuningFile::load(VehicleTuningFile::defaultPath())) {
      if (!r.ok()) {
        log.error("content: vehicle skipped: " + r.error);
        continue;
      }
      VehicleBuildResult built = VehiclePrefab::build(s, r.tuning, placeOnRoad(c, along, offset, r.tuning),
                                                      c.rotationAt(along));
      if (!built.ok()) {
        log.error("content: vehicle skipped: " + built.error);
        continue;
      }
      makeTerrainAware(*built.vehicle);
      if (auto field = fields.find(r.tuning.name); field != fields.end()) *field->second = built.vehicle;
    }
  }
  if (GameObject* camera = s.find("Main Camera", true))
    if (!camera->getComponent<VehicleFollowCamera>()) camera->addComponent<VehicleFollowCamera>();
}

}  // namespace offroad::level_drivers
