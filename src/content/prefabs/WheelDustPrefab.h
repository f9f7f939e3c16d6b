#pragma once
// Dust behind a vehicle's rear wheels: a small trigger at each rear tyre's contact with the ground carries
// leftTyreDustScript or rightTyreDustScript and the dust plume they switch, on while the vehicle runs fast
// on the road.
namespace offroad {
class GameObject;
class Scene;
}  // namespace offroad

namespace offroad::prefabs {

/// Adds the two dust triggers to a vehicle built by VehiclePrefab (its wheels give the places). The vehicle
/// stands `groundClearance` metres above the ground. Does nothing for an object without a vehicle controller.
void wheelDust(Scene& scene, GameObject& vehicle, float groundClearance);

}  // namespace offroad::prefabs
