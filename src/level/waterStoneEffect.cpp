#include "level/waterStoneEffect.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"

namespace offroad {

void waterStoneEffect::onCollisionEnter(const Collision& collision) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || hit->tag != "Player" || !WaterStoneEffect) return;
  destroy(instantiate(WaterStoneEffect, transform().position()), kEffectSeconds);
}

namespace {
const ClassRegistration<waterStoneEffect> kRegistration("waterStoneEffect");
}  // namespace

}  // namespace offroad
