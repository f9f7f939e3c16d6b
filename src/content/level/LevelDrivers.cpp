/*
 * Gives the start grid its positions and lines the road with trigger boxes that carry a target
 * speed. The grid is plain arithmetic on the road width, while the boxes come from spans that
 * CourseDriving works out from the curve and the animal crossings. Each box is entered in the list
 * on their parent object in the order of the spans.
 */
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

}  // namespace

void startSlot(int slot, float roadWidth, float& along, float& offset) {
  // On an 8 m road the lane is 2 m: slot 1 stands at 13 m, 2 m to the right, slot 2 at 4 m, 2 m to
  // the left, and the player at 22 m, 1 m to the left.
  const float lane = roadWidth / 4;
  switch (slot) {
    case 1: along = kStartAlong - kGridRow; offset = lane; return;
    case 2: along = kStartAlong - 2 * kGridRow; offset = -lane; return;
    default: along = kStartAlong; offset = -lane / 2; return;
  }
}

void buildBrakeZones(Scene& s, const LevelCourse& c) {
  GameObject& zonesObject = s.createObject("BrakeZones");
  BrakeZoneList& list = zonesObject.addComponent<BrakeZoneList>();
  const float width = c.level->course.width + kZoneExtraWidth;
  int n = 0;
  std::vector<float> cautions;
  for (const LevelItem& item : c.level->items)
    if (item.type == "animal") cautions.push_back(item.at);
  for (const BrakeZoneSpan& span : CourseDriving::brakeZones(c.course, cautions)) {
    const float mid = (span.from + span.to) / 2, length = span.to - span.from;
    GameObject& z = s.createObject("brakeZone" + std::to_string(++n), &zonesObject);
    // The centre is lifted by 8 / 2 - 1 = 3 m, so the box reaches from 1 m below the road to 7 m
    // above it at its middle.
    z.transform().setPositionAndRotation(c.worldPoint(mid, 0, kZoneHeight / 2 - 1), c.rotationAt(mid));
    BoxCollider& box = z.addComponent<BoxCollider>();
    box.setSize({width, kZoneHeight, length});
    box.setIsTrigger(true);
    z.addComponent<BrakeZone>().targetSpeed = span.targetSpeed;
    list.brakeZones.emplace_back(z.transform());
  }
}

}  // namespace offroad::level_drivers
