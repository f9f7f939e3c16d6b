#pragma once
// What the stone effect scripts share: when the body a stone hits carries the script's tag, an effect is made
// where the stone is, with no rotation and no parent, and removed 6 s later.
#include <string_view>

#include "platform/core/Prefab.h"
#include "platform/core/Script.h"

namespace offroad {

class StoneHitEffect : public Script {
 public:
  /// How long an effect stays, seconds.
  static constexpr float kEffectSeconds = 6;

 protected:
  /// Makes `effect` when the body hit is tagged `tag`; nothing when the effect is unset.
  void effectOnHit(const Collision& collision, std::string_view tag, const Prefab& effect);
};

}  // namespace offroad
