#include "level/leftTyreDustScript.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace offroad {

void leftTyreDustScript::start() {
  if (GameObject* player = scene().findWithTag("Player")) car_ = player->getComponent<VehicleController>();
}

void leftTyreDustScript::onTriggerStay(Collider& other) {
  const VehicleController* car = car_.get();
  if (!car) return;
  if (GameObject* dust = leftTyreDust.get())
    dust->setActive(other.gameObject().tag == "track" && car->speed > kMinimumSpeed);
}

namespace {
const ClassRegistration<leftTyreDustScript> kRegistration("leftTyreDustScript");
}  // namespace

}  // namespace offroad
