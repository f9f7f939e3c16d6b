/*
 * Turns a level description into scene objects. placeItems() sets the finish line and then walks
 * the item list, choosing a prefab by the item's type and filling its settings from the item's
 * JSON; placeOpponents() puts the rival cars on their start slots and tunes their drivers. Both
 * turn distances along the course and sideways offsets into world positions and headings through
 * LevelCourse. A piece that could not be placed does not stop the rest.
 */
#include "content/level/LevelItems.h"

#include <string>

#include "content/level/LevelCourse.h"
#include "content/level/LevelDrivers.h"
#include "content/level/LevelTerrain.h"
#include "content/prefabs/AnimalPrefab.h"
#include "content/prefabs/BridgePrefab.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/OpponentPrefab.h"
#include "content/prefabs/ScenePrefabs.h"
#include "content/prefabs/StonePrefabs.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody.h"
#include "store/DisplaySelectedCar.h"

namespace offroad::level_items {

namespace {

constexpr float kGateRoom = 3;  // metres of gate beyond the road on either side
const Color kRivalPaint[2] = {{0.78f, 0.12f, 0.10f, 1}, {0.10f, 0.30f, 0.78f, 1}};

// No default is supplied here: the key must already be in the item's settings and hold a number.
float number(const LevelItem& item, const char* key) { return item.settings[key].get<float>(); }

}  // namespace

Place placeOf(const LevelCourse& c, const LevelItem& item) {
  return {c.worldPoint(item.at, item.offset), c.course.heading(item.at)};
}

// Items are placed in list order, which matters for bridges, as each one is given the planks of
// the bridge before it. A type that matches no branch places nothing.
void placeItems(Scene& s, const LevelCourse& c) {
  const LevelDescription& level = *c.level;
  // Room is added on both sides: a road 8 m wide gets gates of 8 + 2 * 3 = 14 m.
  const float gateWidth = level.course.width + 2 * kGateRoom;
  prefabs::placeOrLog(s, prefabs::finishLine(s, {c.worldPoint(c.finishAt), c.course.heading(c.finishAt)},
                                             {gateWidth, 6}));
  std::vector<Handle<Rigidbody>> previousBridge;
  for (const LevelItem& item : level.items) {
    const Place at = placeOf(c, item);
    const std::string& t = item.type;
    if (t == "checkpoint" || t == "speedpoint") {
      const prefabs::GateSettings gate{item.settings["index"].get<int>(), gateWidth, 5.5f};
      prefabs::placeOrLog(s, t == "checkpoint" ? prefabs::checkpoint(s, at, gate) : prefabs::speedPoint(s, at, gate));
    } else if (t == "coins") {
      const int count = item.settings["count"].get<int>();
      for (int i = 0; i < count; ++i) {
        // Position and heading are worked out anew for each coin, so a row follows the bends at a
        // constant offset. With at 100, spacing 5 and count 3 the coins stand at 100, 105 and 110.
        const float along = item.at + number(item, "spacing") * static_cast<float>(i);
        prefabs::placeOrLog(s, prefabs::coin(s, {c.worldPoint(along, item.offset), c.course.heading(along)}));
      }
    } else if (t == "stoneFall") {
      prefabs::StoneFallSettings fall;
      fall.trigger = item.settings["release"].get<std::string>();
      fall.stones = item.settings["stones"].get<int>();
      fall.roadWidth = level.course.width;
      fall.side = item.settings["side"] == "left" ? -1.f : 1.f;
      fall.slopeHeight = number(item, "height");
      fall.ahead = number(item, "ahead");
      prefabs::placeOrLog(s, prefabs::stoneFall(s, at, fall).zone);
    } else if (t == "water") {
      Place pond = at;
      // Only the height is replaced; the pond stays at the item's place across and along the
      // course.
      pond.position.y = LevelTerrain::waterLevel(level, c.course, c.road, item);
      prefabs::placeOrLog(s, prefabs::water(s, pond, {number(item, "radius"), item.settings["buoy"].get<bool>()}));
    } else if (t == "waterStone") {
      prefabs::placeOrLog(s, prefabs::waterStone(s, at, {number(item, "radius")}));
    } else if (t == "animal") {
      prefabs::AnimalSettings animal;
      animal.kind = item.settings["kind"] == "deer" ? prefabs::AnimalKind::Deer : prefabs::AnimalKind::Cow;
      animal.speed = number(item, "speed");
      // Each number in the path becomes a point displaced along x only.
      for (float offset : item.settings["path"].get<std::vector<float>>()) animal.path.push_back({offset, 0, 0});
      prefabs::placeOrLog(s, prefabs::animal(s, at, animal));
    } else if (t == "bridge") {
      prefabs::BridgeSettings bridge;
      bridge.length = number(item, "length");
      bridge.width = level.course.width;
      bridge.planks = item.settings["planks"].get<int>();
      bridge.previousBridge = previousBridge;
      const prefabs::BridgeResult built = prefabs::bridge(s, at, bridge);
      // The planks are remembered only if the bridge was placed; otherwise the next bridge still
      // gets those of the last one that was. The first bridge gets an empty list.
      if (prefabs::placeOrLog(s, built.bridge)) {
        previousBridge.clear();
        for (Rigidbody* plank : built.planks) previousBridge.emplace_back(*plank);
      }
    } else if (t == "scenery") {
      const std::string model = item.settings["model"].get<std::string>();
      if (model == "windmill") prefabs::placeOrLog(s, prefabs::windmill(s, at));
      else if (model == "sign") prefabs::placeOrLog(s, prefabs::turningSign(s, at));
      else prefabs::placeOrLog(s, prefabs::risingBarrier(s, at, {gateWidth}));
    }
  }
}

void placeOpponents(Scene& s, const LevelCourse& c) {
  int number = 0;
  for (const LevelOpponent& o : c.level->opponents) {
    // Counted before anything can fail, so a car that is skipped still uses up its number, and
    // later cars keep the number and paint of their position in the list. Paints alternate: cars 1
    // and 3 share the first, car 2 has the second.
    ++number;
    float along = 0, offset = 0;
    level_drivers::startSlot(o.slot, c.level->course.width, along, offset);
    prefabs::OpponentSettings settings;
    settings.number = number;
    settings.vehicle = "car" + std::to_string(DisplaySelectedCar::carNumberFor(o.vehicle));
    settings.paint = kRivalPaint[(number - 1) % 2];
    GameObject* car = prefabs::placeOrLog(
        s, prefabs::opponent(s, {c.worldPoint(along, offset, 0.1f), c.course.heading(along)}, settings));
    if (!car) continue;
    if (auto* controller = car->getComponent<VehicleController>()) {
      controller->UseTerrainSplatMapForGroundPhysic = true;
      if (auto* driver = car->getComponent<VehicleAIDriver>()) {
        driver->limitSpeed = true;
        // The cap is a share of the car's own top speed, so it needs the controller: maxspeed 50
        // with pace 0.9 gives 45.
        driver->maximumSpeed = controller->maxspeed * o.pace;
        driver->pace = o.pace;
      }
    }
  }
}

}  // namespace offroad::level_items
