#pragma once
// Builds one of the game's vehicles in a scene from its tuning: a body with its Rigidbody, colliders and
// VehicleController, four WheelCollider children, the centre-of-mass marker `COM`, the visible body
// `chassis` and four wheel models, in low-poly vertex colours. The vehicle is tagged "Player" and left
// switched off; DisplaySelectedCar switches the selected one on.
//
// Object tree (names are the controller's field names so tests and scenario scripts can address them):
//   <tuning.name>  Rigidbody, BoxCollider (body), VehicleController
//     chassis        MeshFilter + MeshRenderer: the painted body, cab, windows
//       headLightLeft/Right, brakeLight..., reverseLight...   Light + a glowing lens; they lean with the body
//     cabCollider    BoxCollider, so an overturned vehicle rests on its roof
//     COM            centre of mass marker
//     exhaustGas     ParticleEmitter: the exhaust smoke
//     FrontLeftWheel, FrontRightWheel, RearLeftWheel, RearRightWheel       WheelCollider
//       (at start) the wheel's asphalt and sand smoke copies                ParticleEmitter
//     FrontLeftWheelModel, ... RearRightWheelModel                         MeshFilter + MeshRenderer
//     (at start) the five sound loops and one-shots, each on a child of its own    AudioSource
// The vehicle's origin is the middle of the body's underside; at rest it stands groundClearance above the
// ground, so place it at (ground point + up x groundClearance).
#include <string>

#include "content/VehicleTuning.h"
#include "platform/math/Quaternion.h"

namespace offroad {

class GameObject;
class Scene;

/// A built vehicle, or why it was not built.
struct VehicleBuildResult {
  /// The vehicle's root object; nullptr when the tuning was rejected (nothing was added to the scene).
  GameObject* vehicle = nullptr;
  /// Empty on success; otherwise the tuning's problem, naming the vehicle and field.
  std::string error;
  bool ok() const { return vehicle != nullptr; }
};

class VehiclePrefab {
 public:
  /// Validates `tuning` and builds the vehicle with its origin at `position`.
  static VehicleBuildResult build(Scene& scene, const VehicleTuning& tuning, const Vec3& position,
                                  const Quat& rotation = Quat::identity());
  /// Builds only the look of the vehicle (painted body and four wheels at rest, no physics, lamps or
  /// scripts) as `name` under `parent`, origin as for build(): for showrooms and menus.
  static GameObject& buildModel(Scene& scene, const VehicleTuning& tuning, const std::string& name,
                                GameObject* parent);
  /// Height of a wheel's mount point above the vehicle's origin, metres (so the tyre touches the ground at
  /// rest with the suspension half compressed).
  static float wheelMountHeight(const VehicleTuning& tuning);
};

}  // namespace offroad
