#include "level/tyreDustScript.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/ShowObject.h"
#include "platform/physics/Collider.h"

namespace offroad {

void tyreDustScript::start() {
  if (GameObject* player = scene().findWithTag("Player")) car_ = player->getComponent<VehicleController>();
}

void tyreDustScript::onTriggerStay(Collider& other) {
  const VehicleController* car = car_.get();
  if (!car) return;
  Log& log = engine().log();
  log.info("now triger stay executing");
  const bool on = car->speed > kMinimumSpeed && other.gameObject().tag == "track";
  if (on) log.info("wheel collide with track ");
  show(leftTyreDust, on);
  show(rightTyreDust, on);
}

namespace {
const ClassRegistration<tyreDustScript> kRegistration("tyreDustScript");
}  // namespace

}  // namespace offroad
