#pragma once
// On a stone in water: every time the player's vehicle hits it a water effect is made where the stone is,
// with no rotation and no parent, and removed 6 s later.
#include "level/StoneHitEffect.h"
#include "platform/core/Prefab.h"

namespace offroad {

class waterStoneEffect : public StoneHitEffect {
 public:
  Prefab WaterStoneEffect;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace offroad
