/*
 * Entry by the player schedules setKinamatics and activates Precollider at once; the delayed call
 * then sets the kinematic flag on both lists, passing over bodies that have gone. Repeated entries
 * only set the same values again.
 */
#include "level/Kinamatic_True_false.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace offroad {

void Kinamatic_True_false::onTriggerEnter(Collider& other) {
  // The tag is read from the collider's own object, so that object itself must be tagged "Player".
  if (other.gameObject().tag != "Player") return;
  invoke("setKinamatics", kDelay);
  if (GameObject* o = Precollider.get()) o->setActive(true);
}

void Kinamatic_True_false::setKinamatics() {
  for (const Handle<Rigidbody>& body : NextBridge)
    if (Rigidbody* b = body.get()) b->setIsKinematic(false);
  for (const Handle<Rigidbody>& body : PreviousBridge)
    if (Rigidbody* b = body.get()) b->setIsKinematic(true);
}

namespace {
const ClassRegistration<Kinamatic_True_false> kRegistration("Kinamatic_True_false", [](auto& c) {
  c.method("setKinamatics", &Kinamatic_True_false::setKinamatics);
});
}  // namespace

}  // namespace offroad
