#pragma once
// A race opponent: one of the game's vehicles in a rival's paint, driven by the AI driver along the level's
// waypoint course, tagged "opo1" or "opo2" and carrying oponentScript. Reaching the finish first fails the
// player's run (the finish line's rule).
#include <string>

#include "content/prefabs/PrefabPlace.h"

namespace offroad::prefabs {

struct OpponentSettings {
  /// 1 or 2: the tag "opo1" or "opo2".
  int number = 1;
  /// Which vehicle of data/vehicles.json it drives ("car1" .. "car5").
  std::string vehicle = "car3";
  /// Highest speed figure it keeps to (3 x metres per second); 0 drives flat out.
  float maximumSpeed = 0;
  /// Body colour.
  Color paint{0.75f, 0.1f, 0.1f, 1};
};

/// The opponent standing on the ground at the place, facing its heading.
PrefabResult opponent(Scene& scene, const Place& at, const OpponentSettings& settings);
/// The same with the vehicles of another file.
PrefabResult opponent(Scene& scene, const Place& at, const OpponentSettings& settings, const std::string& vehiclesFile);

}  // namespace offroad::prefabs
