#pragma once
// The visible wheels of a vehicle: each wheel model sits where its platform wheel touches the ground (or
// hangs at the end of its suspension in the air), spins with the wheel and turns with its steering; the
// in-cabin steering wheel model turns with the front wheels; every platform wheel leans (camber) with the
// load on it. Runs in the vehicle controller's frame step, after the gearbox.
//
// Angles in degrees, forces in newtons, lengths in metres (scaled by the vehicle's local y scale).
#include "platform/math/Quaternion.h"

namespace offroad {

class Transform;
class VehicleController;
class WheelCollider;

class WheelModels {
 public:
  /// Degrees a wheel model turns in `dt` seconds at `rpm` (100 rpm: 600 degrees per second).
  static float spinStep(float rpm, float dt) { return rpm * 6 * dt; }
  /// Where a wheel model's centre goes. `mountPoint` is the platform wheel's mount point in world space,
  /// `up` its object's unit up axis. On the ground the tyre rests on `groundPoint`; in the air the wheel
  /// hangs the full suspension distance below the mount point.
  static Vec3 modelPosition(bool onGround, const Vec3& groundPoint, const Vec3& mountPoint, const Vec3& up,
                            float radius, float suspensionDistance, float scaleY);
  /// A wheel model's rotation: the wheel object's rotation, then spin about the axle and the steering angle
  /// (the third angle is the z component of the wheel object's rotation quaternion, taken as degrees).
  static Quat modelRotation(const Quat& wheelObjectRotation, float spin, float steerAngle);
  /// The in-cabin steering wheel: tipped 20 degrees towards the driver and rolled -6 x the front-left
  /// wheel's steering angle.
  static Quat steeringWheelRotation(const Quat& vehicleRotation, float frontLeftSteerAngle);
  /// Camber of a wheel pressed on the ground with `force`: -2 unloaded .. +2 from 7500 N on (0 at 3750).
  static float camber(float force);
  /// The wheel object's local Euler angles with its camber: z = -camber on the left (local x below 0),
  /// +camber otherwise; x and y kept.
  static Vec3 tiltedEulerAngles(const Vec3& localEulerAngles, float localX, float camber);

  /// Places and spins the four wheel models and the extra rear ones, and turns the steering wheel model.
  /// Missing wheels or models are skipped.
  static void update(VehicleController& vehicle, float dt);
  /// Camber of every platform wheel of the vehicle from its ground contact (0 force in the air).
  static void updateTilt(VehicleController& vehicle);

 private:
  static void placeModel(VehicleController& vehicle, WheelCollider& wheel, Transform& model);
};

}  // namespace offroad
