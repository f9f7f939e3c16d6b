#include "level/animalscript2.h"

#include "level/UiController.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Animation.h"
#include "state/SharedRunValues.h"

namespace offroad {

void animalscript2::onCollisionEnter(const Collision& collision) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || hit->tag != "Player") return;
  if (!once) {
    if (Animation* a = anim.get()) a->play("death");
    invoke("levelFailedFunc", kFailDelay);
    destroy(gameObject(), kRemoveDelay);
  }
  once = true;
}

void animalscript2::levelFailedFunc() {
  if (UiController* c = runValues().uiinstance.get()) {
    c->noteRunEnd(RunEndCause::Animal);
    c->lvlfail();
  }
}

namespace {
const ClassRegistration<animalscript2> kRegistration("animalscript2", [](auto& c) {
  c.method("levelFailedFunc", &animalscript2::levelFailedFunc);
  c.field("once", &animalscript2::once);
});
}  // namespace

}  // namespace offroad
