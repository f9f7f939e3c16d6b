/*
 * Looks each frame for a Player object with a VehicleController in the active scene, gives it a
 * VehicleAIDriver unless it has one, then rests until a scene load clears attached_.
 */
#include "app/Autodrive.h"

#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace offroad {

void AutodriveModule::render(Engine& engine) {
  if (attached_) return;
  Scene* scene = engine.scenes().active();
  if (!scene) return;
  GameObject* player = scene->findWithTag("Player");
  if (!player || !player->getComponent<VehicleController>()) return;
  if (!player->getComponent<VehicleAIDriver>()) {
    player->addComponent<VehicleAIDriver>();
    engine.log().info("autodrive: the AI driver drives " + player->name);
  }
  attached_ = true;
}

}  // namespace offroad
