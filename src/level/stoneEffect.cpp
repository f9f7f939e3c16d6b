/*
 * Passes each collision to the inherited effectOnHit with the tag "track" and the DustEffect
 * prefab, and registers the class by name.
 */
#include "level/stoneEffect.h"

#include "platform/core/Registry.h"

namespace offroad {

void stoneEffect::onCollisionEnter(const Collision& collision) {
  effectOnHit(collision, "track", DustEffect);
}

namespace {
const ClassRegistration<stoneEffect> kRegistration("stoneEffect");
}  // namespace

}  // namespace offroad
