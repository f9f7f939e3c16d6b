#pragma once
// The chase camera on the main camera of a level: it stays `distance` behind and `height` above the player's
// vehicle, swings round smoothly when the vehicle turns (faster with speed), looks at it from the front while
// it reverses, sinks a little at low speed, widens its field of view with speed and rolls slightly into
// sideways motion. It finds the vehicle 0.1 s after it starts (ActivateSelectedCar), once the selected
// vehicle has been switched on. Switched off (setEnabled(false)) it stays where it was.
//
// Speed figure = 3 x the vehicle's speed in metres per second. Lengths in metres, angles in degrees.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Camera;
class Rigidbody;

class VehicleFollowCamera : public Script {
 public:
  /// Delay of the "Player" look-up after the camera starts, seconds.
  static constexpr float kFindDelay = 0.1f;

  Handle<Transform> playerCar;
  Handle<Rigidbody> playerRigid;
  Handle<Camera> cam;
  float distance = 6;
  float height = 2;
  /// Height above the vehicle's origin of the point looked at.
  float heightOffset = 0.75f;
  float heightDamping = 2;
  float rotationDamping = 3;
  /// Scale rotationDamping with speed (no swing when standing, full from speed figure 40).
  bool useSmoothRotation = true;
  /// Field of view standing and at speed figure 150 and above, degrees.
  float minimumFOV = 50;
  float maximumFOV = 70;
  /// Current sideways roll, degrees.
  float tiltAngle = 0;

  void start() override;
  void update() override;
  void lateUpdate() override;
  /// Looks up the switched-on object tagged "Player" and follows it.
  void ActivateSelectedCar();

 private:
  /// Speed figure of the followed vehicle.
  float speedFigure() const;
};

}  // namespace offroad
