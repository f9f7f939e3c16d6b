#pragma once
// The driving side of a level: the brake zones AI drivers slow down in and the start slots.
namespace offroad {

class LevelCourse;
class Scene;

namespace level_drivers {

/// BrakeZones/brakeZone1..N: the bends' zones and the slow stretches before animal crossings.
void buildBrakeZones(Scene& scene, const LevelCourse& course);

/// Where a start slot puts a vehicle: slot 0 the player in front, 1 a row behind on the right, 2 two rows
/// behind on the left. Course metres and offset.
void startSlot(int slot, float roadWidth, float& along, float& offset);

}  // namespace level_drivers
}  // namespace offroad
