#include "level/AnimalScript.h"

#include "level/UiController.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Animation.h"
#include "platform/scene/WaypointMover.h"
#include "state/SharedRunValues.h"

namespace offroad {

void AnimalScript::onCollisionEnter(const Collision& collision) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || hit->tag != "Player") return;
  if (!once) {
    if (Animation* a = anim.get()) a->play("death");
    if (auto* mover = gameObject().getComponent<WaypointMover>()) mover->pause(0);
    invoke("levelFailedFunc", kFailDelay);
  }
  once = true;
}

void AnimalScript::levelFailedFunc() {
  if (UiController* c = runValues().uiinstance.get()) {
    c->noteRunEnd(RunEndCause::Animal);
    c->lvlfail();
  }
}

namespace {
const ClassRegistration<AnimalScript> kRegistration("AnimalScript", [](auto& c) {
  c.method("levelFailedFunc", &AnimalScript::levelFailedFunc);
  c.field("once", &AnimalScript::once);
});
}  // namespace

}  // namespace offroad
