#pragma once
// The store's showroom: where the vehicles stand and what surrounds them. The layout (podium places, camera
// points) is what the store needs; the decoration (floor, walls, podium looks, lights, the scene's look) is
// built by one function so it can be redone without touching the store.
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class Scene;

namespace showroom {

/// Centre of the top of vehicle `index`'s podium, world space (index 0 .. 4).
Vec3 podiumTop(int index);
/// The point the store camera circles for vehicle `index`: above the podium, about the vehicle's middle.
Vec3 cameraPoint(int index);
/// Heading of the vehicles on their podiums, degrees about y (a three-quarter view from the start camera).
float vehicleHeading();
/// Podium radius, metres.
inline constexpr float kPodiumRadius = 4.2f;

/// Floor, back wall, podiums for `podiums` vehicles, their lights and the scene's look.
void buildShowroomDecoration(Scene& scene, int podiums);

}  // namespace showroom
}  // namespace offroad
