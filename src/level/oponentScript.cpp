/*
 * Adds up this vehicle's own entries into the finish trigger; the count decides nothing here.
 */
#include "level/oponentScript.h"

#include "level/UiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"

namespace offroad {

void oponentScript::onTriggerEnter(Collider& other) {
  engine().log().info("finish line trigger ");
  if (other.gameObject().tag == "LevelFinish") ++countop;
}

// Ends the run with the same cause as finishtriggerScript's method of this name, and is registered
// so that it can be called by name.
void oponentScript::failed_this() {
  UiController::failCurrentRun(RunEndCause::OpponentFirst);
}

namespace {
const ClassRegistration<oponentScript> kRegistration("oponentScript", [](auto& c) {
  c.method("failed_this", &oponentScript::failed_this);
  c.field("countop", &oponentScript::countop);
});
}  // namespace

}  // namespace offroad
