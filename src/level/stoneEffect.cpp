#include "level/stoneEffect.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"

namespace offroad {

void stoneEffect::onCollisionEnter(const Collision& collision) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || hit->tag != "track" || !DustEffect) return;
  destroy(instantiate(DustEffect, transform().position()), kEffectSeconds);
}

namespace {
const ClassRegistration<stoneEffect> kRegistration("stoneEffect");
}  // namespace

}  // namespace offroad
