#pragma once
// An animal on its rounds (walked by a WaypointMover on its own object). The first hit by the player's
// vehicle plays its "death" clip, stops its walk for good and fails the level 3 s later.
#include "level/LevelAnimal.h"

namespace offroad {

class AnimalScript : public LevelAnimal {
 public:
  static constexpr float kFailDelay = 3;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace offroad
