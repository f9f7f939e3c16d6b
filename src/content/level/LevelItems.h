#pragma once
// The items along a level's course (checkpoints, coins, stones, water, animals, bridges, scenery...): each
// is placed by the level prefab of its type at its place on the course, with the settings from the file.
#include <string>

#include "platform/math/Quaternion.h"

namespace offroad {

class LevelCourse;
class Scene;
struct LevelItem;

/// Where an item goes: on the road's surface at its distance and offset, facing the direction of travel.
struct LevelItemPlace {
  Vec3 position;
  Quat rotation;
  /// Heading in degrees about the up axis (0 faces +z).
  float heading = 0;
};

namespace level_items {

LevelItemPlace placeOf(const LevelCourse& course, const LevelItem& item);
/// True when items of `type` have a prefab to be built with.
bool hasPrefab(const std::string& type);
/// Places every item of the course's level.
void placeItems(Scene& scene, const LevelCourse& course);

}  // namespace level_items
}  // namespace offroad
