#pragma once
// The player's vehicle as the level scripts find it: the object tagged "Player" and its VehicleController.
namespace offroad {

class Scene;
class VehicleController;

/// The controller of the scene's object tagged "Player"; nullptr when there is none or it has no controller.
VehicleController* playerVehicle(const Scene& scene);

}  // namespace offroad
