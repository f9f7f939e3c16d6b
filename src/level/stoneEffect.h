#pragma once
// On a stone: every time it hits the road (tag "track") a dust effect is made where the stone is, with no
// rotation and no parent, and removed 6 s later.
#include "level/StoneHitEffect.h"
#include "platform/core/Prefab.h"

namespace offroad {

class stoneEffect : public StoneHitEffect {
 public:
  Prefab DustEffect;

  void onCollisionEnter(const Collision& collision) override;
};

}  // namespace offroad
