/*
 * Gives derived stone scripts one step that checks the hit body's tag, then spawns an effect with
 * a timed removal.
 */
#include "level/StoneHitEffect.h"

#include "platform/physics/Collision.h"

namespace offroad {

void StoneHitEffect::effectOnHit(const Collision& collision, std::string_view tag, const Prefab& effect) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || hit->tag != tag || !effect) return;
  destroy(instantiate(effect, transform().position()), kEffectSeconds);
}

}  // namespace offroad
