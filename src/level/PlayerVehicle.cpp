/*
 * Looks the player up on each call and keeps nothing, so the result follows the scene's current
 * state.
 */
#include "level/PlayerVehicle.h"

#include "level/vehicle/VehicleController.h"
#include "platform/core/Scene.h"

namespace offroad {

VehicleController* playerVehicle(const Scene& scene) {
  GameObject* player = scene.findWithTag("Player");
  return player ? player->getComponent<VehicleController>() : nullptr;
}

}  // namespace offroad
