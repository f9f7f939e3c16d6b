#pragma once
// On a stone in water: every time the player's vehicle hits it a water effect is made where the stone is,
// with no rotation and no parent, and removed 6 s later.
#include "platform/core/Prefab.h"
#include "platform/core/Script.h"

namespace offroad {

class waterStoneEffect : public Script {
 public:
  static constexpr float kEffectSeconds = 6;

  Prefab WaterStoneEffect;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace offroad
