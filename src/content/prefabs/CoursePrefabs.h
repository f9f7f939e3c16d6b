#pragma once
// Level prefabs a course is driven through: checkpoints, speed points, coins and the finish line. Each is a
// trigger across (or on) the road with its look; the player's vehicle events and coin counter react to their
// tags. Call them with a place on the road's centre line and the course's heading there.
#include "content/prefabs/PrefabPlace.h"

namespace offroad::prefabs {

struct GateSettings {
  /// 1 .. 3: the tag "checkpoint<n>" or "speedpoint<n>".
  int number = 1;
  /// Room between the posts, metres (the road's width and a little more).
  float width = 12;
  /// Height of the banner's top, metres.
  float height = 5.5f;
};

/// An arch with its trigger, tagged "checkpoint1" .. "checkpoint3": 30 s more on the clock when driven
/// through. Refused for a number outside 1 .. 3 or a width or height not above 0.
PrefabResult checkpoint(Scene& scene, const Place& at, const GateSettings& settings);
/// A speed-camera gantry, tagged "speedpoint1" .. "speedpoint3": passing too slowly fails the level.
PrefabResult speedPoint(Scene& scene, const Place& at, const GateSettings& settings);

struct FinishSettings {
  float width = 14;
  float height = 6;
};
/// The finish gantry, tagged "LevelFinish", with the race rule (finishtriggerScript) on its trigger.
PrefabResult finishLine(Scene& scene, const Place& at, const FinishSettings& settings);

struct CoinSettings {
  /// Metres.
  float radius = 0.6f;
  /// Height of the coin's centre above the place, metres.
  float hover = 1.1f;
  /// Degrees per second it turns about its up axis.
  float spin = 120;
};
/// A turning coin, tagged "cointag", counted and removed when driven through.
PrefabResult coin(Scene& scene, const Place& at, const CoinSettings& settings = {});

}  // namespace offroad::prefabs
