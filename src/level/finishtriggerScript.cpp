/*
 * Counts arrivals by the tag of the object that enters, and fails the run through a delayed call
 * by name.
 */
#include "level/finishtriggerScript.h"

#include "level/UiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace offroad {

void finishtriggerScript::onTriggerEnter(Collider& other) {
  engine().log().info("finish line trigger ");
  const std::string& tag = other.gameObject().tag;
  if (tag != "opo1" && tag != "opo2" && tag != "Player") return;
  ++countcar;
  // The count is raised before this test, so 1 means this arrival was the first. After a player's
  // arrival an opponent finds at least 2 and nothing fails.
  if (tag != "Player" && countcar == 1) invoke("failed_this", kFailDelay);
}

void finishtriggerScript::failed_this() {
  UiController::failCurrentRun(RunEndCause::OpponentFirst);
}

namespace {
const ClassRegistration<finishtriggerScript> kRegistration("finishtriggerScript", [](auto& c) {
  c.method("failed_this", &finishtriggerScript::failed_this);
  c.field("countcar", &finishtriggerScript::countcar);
});
}  // namespace

}  // namespace offroad
