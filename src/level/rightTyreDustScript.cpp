#include "level/rightTyreDustScript.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace offroad {

void rightTyreDustScript::start() {
  if (GameObject* player = scene().findWithTag("Player")) car_ = player->getComponent<VehicleController>();
}

void rightTyreDustScript::onTriggerStay(Collider& other) {
  const VehicleController* car = car_.get();
  if (!car) return;
  if (GameObject* dust = rightTyreDust.get())
    dust->setActive(other.gameObject().tag == "track" && car->speed > kMinimumSpeed);
}

namespace {
const ClassRegistration<rightTyreDustScript> kRegistration("rightTyreDustScript");
}  // namespace

}  // namespace offroad
