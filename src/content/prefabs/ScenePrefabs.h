#pragma once
// Water and the scenery that moves: a pond that ends the run of a vehicle driving into it, a windmill, a
// turning sign, a bobbing buoy and a barrier that rises as the player's vehicle comes near.
#include "content/prefabs/PrefabPlace.h"

namespace offroad::prefabs {

struct WaterSettings {
  /// The pond's radius, metres.
  float radius = 8;
  /// A buoy bobbing in the middle.
  bool buoy = true;
};
/// A round pond tagged "water": its surface turns slowly (waterRotate); a vehicle driving in splashes and
/// fails the level. The place is the pond's centre on the ground.
PrefabResult water(Scene& scene, const Place& at, const WaterSettings& settings = {});

struct WindmillSettings {
  float height = 9;
  float sailRadius = 5;
};
/// A windmill whose sails turn (rotate_object), facing along the place's heading.
PrefabResult windmill(Scene& scene, const Place& at, const WindmillSettings& settings = {});

struct SignSettings {
  float height = 2.6f;
  /// Degrees per second about its pole.
  float spin = 45;
};
/// A road sign turning on its pole (rotatethis).
PrefabResult turningSign(Scene& scene, const Place& at, const SignSettings& settings = {});

struct BuoySettings {
  /// Height of the bob, metres, and its time factor.
  float bob = 0.25f;
  float speed = 1.2f;
};
/// A buoy bobbing up and down (rotate_ move); the place is on the water's surface.
PrefabResult buoy(Scene& scene, const Place& at, const BuoySettings& settings = {});

struct BarrierSettings {
  /// Length of the bar across the road, metres.
  float width = 12;
  /// Height of the bar before and after it rises, metres above the place.
  float closedHeight = 1.1f;
  float openHeight = 4.5f;
  /// How far before the barrier the vehicle sets it off, metres along the road (behind the place).
  float triggerDistance = 45;
};
/// A barrier bar across the road on two posts that rises out of the way (rotate_ move_once) when the
/// player's vehicle reaches its trigger (RiseWhenPlayerArrives).
PrefabResult risingBarrier(Scene& scene, const Place& at, const BarrierSettings& settings = {});

}  // namespace offroad::prefabs
