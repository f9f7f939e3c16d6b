/*
 * Holds the one-hit rule in the once flag, which firstHitByPlayer tests and sets, and reports the
 * later failure to UiController with the Animal cause.
 */
#include "level/LevelAnimal.h"

#include "level/UiController.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Animation.h"

namespace offroad {

void LevelAnimal::levelFailedFunc() {
  UiController::failCurrentRun(RunEndCause::Animal);
}

bool LevelAnimal::firstHitByPlayer(const Collision& collision) {
  const GameObject* hit = collision.bodyObject();
  if (!hit || hit->tag != "Player" || once) return false;
  // Set before the animation is looked up, so the hit counts even without one.
  once = true;
  if (Animation* a = anim.get()) a->play("death");
  return true;
}

}  // namespace offroad
