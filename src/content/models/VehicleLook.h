#pragma once
// Puts a vehicle model on a vehicle's object: the body as the object "chassis" (the part that leans and
// dents), the glass as its see-through child "glass", and the in-cabin steering wheel as "SteeringWheel".
// Used by the driven vehicles and by the showroom's models alike.
#include "content/models/VehicleModel.h"

namespace offroad {

class GameObject;
class Scene;
class Transform;

namespace models {

struct DressedLook {
  GameObject* chassis = nullptr;
  Transform* steeringWheel = nullptr;
};

/// Metres from the camera from which a vehicle shows its plain body and far wheels (dents no longer show).
constexpr float kVehicleFarFrom = 25;

/// Adds the model's body, glass and steering wheel under `root`.
DressedLook dressVehicle(Scene& scene, GameObject& root, const VehicleModel& model);

}  // namespace models
}  // namespace offroad
