#pragma once
// The things along a level's course, each built by its level prefab at its place: the finish line, the
// file's items (checkpoints, speed points, coins, stone falls, water, animals, bridges, scenery) and the race
// opponents on their start slots.
#include "content/prefabs/PrefabPlace.h"

namespace offroad {

class LevelCourse;
class Scene;
struct LevelItem;

namespace level_items {

/// Where an item goes: on the road's surface at its distance and offset, facing the direction of travel.
Place placeOf(const LevelCourse& course, const LevelItem& item);
/// Builds the finish line and every item of the course's level. A prefab that refuses an item writes
/// "content: ..." to the log; the rest of the level is still built.
void placeItems(Scene& scene, const LevelCourse& course);
/// Opponents "opo1", "opo2" on their start slots, each with an AI driver held to its pace.
void placeOpponents(Scene& scene, const LevelCourse& course);

}  // namespace level_items
}  // namespace offroad
