/*
 * Flags each live target when an object tagged "Player" enters the trigger; the movement itself is
 * left to the targets' own code.
 */
#include "level/RiseWhenPlayerArrives.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace offroad {

void RiseWhenPlayerArrives::onTriggerEnter(Collider& other) {
  if (other.gameObject().tag != "Player") return;
  for (const Handle<rotate_>& t : targets)
    if (rotate_* r = t.get()) r->move_once_ = true;
}

namespace {
const ClassRegistration<RiseWhenPlayerArrives> kRegistration("RiseWhenPlayerArrives");
}  // namespace

}  // namespace offroad
