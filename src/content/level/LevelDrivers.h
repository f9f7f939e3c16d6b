#pragma once
// The driving side of a level: the waypoint course and brake zones AI drivers follow, the start slots, and
// (until the common level parts bring their own) the player's vehicles.
namespace offroad {

class LevelCourse;
class Scene;

namespace level_drivers {

/// WaypointCourse/waypoint1..N along the road to the end of the run-out, and BrakeZones/brakeZone1..N.
void buildCourseForDrivers(Scene& scene, const LevelCourse& course);
/// The five player vehicles at the start with DisplaySelectedCar, when the scene has none yet, and the
/// follow camera on the main camera when it has none.
void ensurePlayerVehicles(Scene& scene, const LevelCourse& course);

/// Where a start slot puts a vehicle: slot 0 the player in front, 1 a row behind on the right, 2 two rows
/// behind on the left. Course metres and offset.
void startSlot(int slot, float roadWidth, float& along, float& offset);

}  // namespace level_drivers
}  // namespace offroad
