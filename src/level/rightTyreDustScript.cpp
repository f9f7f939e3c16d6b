/*
 * Passes each contact to raisesDust with this wheel's minimum speed and shows or hides the dust by
 * the answer; no answer changes nothing.
 */
#include "level/rightTyreDustScript.h"

#include "platform/core/Registry.h"
#include "platform/core/ShowObject.h"

namespace offroad {

void rightTyreDustScript::onTriggerStay(Collider& other) {
  if (const std::optional<bool> on = raisesDust(other, kMinimumSpeed)) show(rightTyreDust, *on);
}

namespace {
const ClassRegistration<rightTyreDustScript> kRegistration("rightTyreDustScript");
}  // namespace

}  // namespace offroad
