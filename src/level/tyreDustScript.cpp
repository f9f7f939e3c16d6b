/*
 * Switches both dust objects together on each trigger-stay call, following the answer of
 * raisesDust. An empty answer leaves both as they were, so such a contact neither shows nor hides
 * dust.
 */
#include "level/tyreDustScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/ShowObject.h"

namespace offroad {

void tyreDustScript::onTriggerStay(Collider& other) {
  const std::optional<bool> on = raisesDust(other, kMinimumSpeed);
  if (!on) return;
  Log& log = engine().log();
  log.info("now triger stay executing");
  if (*on) log.info("wheel collide with track ");
  show(leftTyreDust, *on);
  show(rightTyreDust, *on);
}

namespace {
const ClassRegistration<tyreDustScript> kRegistration("tyreDustScript");
}  // namespace

}  // namespace offroad
