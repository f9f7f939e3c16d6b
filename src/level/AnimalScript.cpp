/*
 * Lets firstHitByPlayer decide whether a collision counts, then halts the mover and schedules the
 * inherited levelFailedFunc; further hits return early while once is set, so they add no second
 * failure.
 */
#include "level/AnimalScript.h"

#include "platform/core/Registry.h"
#include "platform/scene/WaypointMover.h"

namespace offroad {

void AnimalScript::onCollisionEnter(const Collision& collision) {
  if (!firstHitByPlayer(collision)) return;
  if (auto* mover = gameObject().getComponent<WaypointMover>()) mover->pause(0);
  invoke("levelFailedFunc", kFailDelay);
}

namespace {
const ClassRegistration<AnimalScript> kRegistration("AnimalScript", [](auto& c) {
  c.method("levelFailedFunc", &AnimalScript::levelFailedFunc);
  c.field("once", &AnimalScript::once);
});
}  // namespace

}  // namespace offroad
