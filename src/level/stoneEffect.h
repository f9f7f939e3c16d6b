#pragma once
// On a stone: every time it hits the road (tag "track") a dust effect is made where the stone is, with no
// rotation and no parent, and removed 6 s later.
#include "platform/core/Prefab.h"
#include "platform/core/Script.h"

namespace offroad {

class stoneEffect : public Script {
 public:
  static constexpr float kEffectSeconds = 6;

  Prefab DustEffect;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace offroad
