#pragma once
// The second kind of animal: the first hit by the player's vehicle plays its "death" clip, fails the level
// 2 s later and removes the animal at the same moment (the failure runs first). Its walk is not stopped.
#include "level/LevelAnimal.h"

namespace offroad {

class animalscript2 : public LevelAnimal {
 public:
  static constexpr float kFailDelay = 2;
  static constexpr float kRemoveDelay = 2;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace offroad
