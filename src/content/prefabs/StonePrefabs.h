#pragma once
// Falling stones and the zones that release them, and stones that splash. A released stone is handed to the
// physics simulation and falls or rolls; on hitting the road it raises dust (stoneEffect). A stone that hits
// the player's vehicle shoves it towards world -x and turns it (the vehicle's events).
//
// Two ways to release stones: a zone tagged "col_for_stone1" .. "col_for_stone3" releases the stones tagged
// "stone1".."stone4", "stone5".."stone8" and "stone8".."stone11"; a zone tagged "test" .. "test4" releases
// the stones listed in the player vehicles' fallingStone .. fallingStone4.
#include <cstdint>
#include <string>
#include <vector>

#include "content/prefabs/PrefabPlace.h"

namespace offroad::prefabs {

struct StoneSettings {
  /// "" or "stone1" .. "stone12".
  std::string tag;
  /// Metres; kilograms.
  float radius = 0.9f;
  float mass = 350;
  /// Raise dust when it hits the road.
  bool raiseDust = true;
  /// Varies the boulder's shape.
  uint32_t seed = 1;
};
/// A boulder held in place (kinematic) until a zone releases it.
PrefabResult kinematicStone(Scene& scene, const Place& at, const StoneSettings& settings);

struct StoneZoneSettings {
  /// "col_for_stone1" .. "col_for_stone3" or "test", "test2", "test3", "test4".
  std::string tag = "test";
  /// Width across the road, height, depth along it; metres.
  Vec3 size{14, 4, 3};
};
/// The invisible trigger across the road that releases stones as the vehicle enters it.
PrefabResult stoneZone(Scene& scene, const Place& at, const StoneZoneSettings& settings);

struct StoneFallSettings {
  /// The zone's tag (see stoneZone).
  std::string trigger = "test";
  /// Stones on the slope, 1 .. 8 ("test" zones; a "col_for_stone" zone always has its group's four tags).
  int stones = 4;
  /// The road's width, metres: the slope's foot is at its edge.
  float roadWidth = 12;
  /// Which side of the road the slope rises on: 1 right, -1 left.
  float side = 1;
  /// Height of the slope's top above the road, metres (2 .. 30).
  float slopeHeight = 6;
  /// Where the stones sit along the road from the zone, metres (negative: behind it, so they fall after the
  /// vehicle has gone by).
  float ahead = -8;
  float stoneRadius = 0.9f;
  bool raiseDust = true;
};
struct StoneFallResult {
  /// The zone (its root) or the refusal.
  PrefabResult zone;
  std::vector<GameObject*> stones;
};
/// A rock slope beside the road with stones held on it and the zone across the road that lets them roll
/// down. For a "test" zone the stones are added to the matching fallingStone list of every player vehicle's
/// events already in the scene, so build the vehicles first.
StoneFallResult stoneFall(Scene& scene, const Place& at, const StoneFallSettings& settings);

struct WaterStoneSettings {
  float radius = 0.8f;
};
/// A fixed stone (in a stream or a pond's edge) that sprays water when the player's vehicle knocks it.
PrefabResult waterStone(Scene& scene, const Place& at, const WaterStoneSettings& settings = {});

/// True for "col_for_stone1".."col_for_stone3" and "test", "test2".."test4".
bool isStoneZoneTag(const std::string& tag);
/// True for "" and "stone1" .. "stone12".
bool isStoneTag(const std::string& tag);

}  // namespace offroad::prefabs
