/*
 * Passes each collision to the inherited effectOnHit together with "Player" and this stone's own
 * effect prefab.
 */
#include "level/waterStoneEffect.h"

#include "platform/core/Registry.h"

namespace offroad {

void waterStoneEffect::onCollisionEnter(const Collision& collision) {
  effectOnHit(collision, "Player", WaterStoneEffect);
}

namespace {
const ClassRegistration<waterStoneEffect> kRegistration("waterStoneEffect");
}  // namespace

}  // namespace offroad
