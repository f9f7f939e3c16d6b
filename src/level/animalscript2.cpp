/*
 * Turns the first hit by the player into two delayed calls of equal length: one fails the level by
 * its registered name, one removes the animal.
 */
#include "level/animalscript2.h"

#include "platform/core/Registry.h"

namespace offroad {

void animalscript2::onCollisionEnter(const Collision& collision) {
  if (!firstHitByPlayer(collision)) return;
  invoke("levelFailedFunc", kFailDelay);
  destroy(gameObject(), kRemoveDelay);
}

namespace {
const ClassRegistration<animalscript2> kRegistration("animalscript2", [](auto& c) {
  c.method("levelFailedFunc", &animalscript2::levelFailedFunc);
  c.field("once", &animalscript2::once);
});
}  // namespace

}  // namespace offroad
