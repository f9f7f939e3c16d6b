#pragma once
// The tuning a vehicle's data gives its controller: engine, gears, brakes and steering. The controller
// carries these as its own fields (VehicleController derives from this), and a vehicle's tuning holds the
// same struct, so the two cannot drift apart. Defaults are the controller's when a vehicle sets nothing.
//
// Units: torques in newton-metres, rpm, speeds as speed figures (3 x metres per second), angles in degrees.
#include <vector>

#include "level/vehicle/TorqueCurve.h"

namespace offroad {

struct VehicleDriveSettings {
  float engineTorque = 2500;
  float maxEngineRPM = 8000;
  float minEngineRPM = 1000;
  /// Above this speed figure no motor torque is given.
  float maxspeed = 220;
  /// Brake torque at full brake.
  float brake = 4000;
  /// Anti-roll bar strength.
  float antiRoll = 10000;
  int totalGears = 6;
  /// One speed figure per forward gear, each > 0 and rising.
  std::vector<float> gearSpeed;
  /// One torque curve per forward gear: torque factor against the speed figure.
  std::vector<TorqueCurve> engineTorqueCurve;
  /// Driven wheels: 0 front, 1 rear, 2 all four.
  int _wheelTypeChoise = 1;
  /// Largest front wheel angle standing (the controller lowers it with speed), at speed, and the speed
  /// figure at which the high-speed angle is reached.
  float steerAngle = 40;
  float highspeedsteerAngle = 6;
  float highspeedsteerAngleAtspeed = 80;
};

}  // namespace offroad
