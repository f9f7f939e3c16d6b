/*
 * While something touches the trigger, raisesDust decides whether the dust is shown or hidden; an
 * empty answer leaves it as it was.
 */
#include "level/leftTyreDustScript.h"

#include "platform/core/Registry.h"
#include "platform/core/ShowObject.h"

namespace offroad {

void leftTyreDustScript::onTriggerStay(Collider& other) {
  if (const std::optional<bool> on = raisesDust(other, kMinimumSpeed)) show(leftTyreDust, *on);
}

namespace {
const ClassRegistration<leftTyreDustScript> kRegistration("leftTyreDustScript");
}  // namespace

}  // namespace offroad
