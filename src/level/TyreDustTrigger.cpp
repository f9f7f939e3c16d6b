/*
 * Looks the player's vehicle up once in start and keeps a handle, which raisesDust reads for each
 * contact. A derived class that overrides start must call this one.
 */
#include "level/TyreDustTrigger.h"

#include "level/PlayerVehicle.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace offroad {

void TyreDustTrigger::start() {
  if (VehicleController* car = playerVehicle(scene())) car_ = *car;
}

std::optional<bool> TyreDustTrigger::raisesDust(const Collider& ground, float minimumSpeed) const {
  const VehicleController* car = car_.get();
  if (!car) return std::nullopt;
  return ground.gameObject().tag == "track" && car->speed > minimumSpeed;
}

}  // namespace offroad
