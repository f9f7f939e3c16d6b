#pragma once
// Animals walking their rounds beside or across the road. A cow (AnimalScript) stops for good when hit and
// the level fails 3 s later; a deer (animalscript2) is removed 2 s after the hit, when the level fails.
// Both walk with a WaypointMover and play the clips "walk" (looping) and "death" (once) on an Animation.
#include <vector>

#include "content/prefabs/PrefabPlace.h"
#include "platform/scene/WaypointMover.h"

namespace offroad::prefabs {

enum class AnimalKind {
  /// Heavy and slow; carries AnimalScript.
  Cow,
  /// Light and quick; carries animalscript2.
  Deer,
};

struct AnimalSettings {
  AnimalKind kind = AnimalKind::Cow;
  /// The round, in the place's frame (x right, z ahead of the place's heading), metres; at least one point.
  std::vector<Vec3> path;
  /// Walking speed, metres per second (0 stands grazing).
  float speed = 1.2f;
  PathWrap wrap = PathWrap::PingPong;
};

/// The animal, named "cow" or "deer", standing on the first point of its path.
PrefabResult animal(Scene& scene, const Place& at, const AnimalSettings& settings);

}  // namespace offroad::prefabs
