#pragma once
// Everything that makes one of the store's vehicles what it is: body, wheels, engine, gearbox and look.
// Defaults are those of an average vehicle; data/vehicles.json sets the five the game ships with.
// validate() rejects values the drive model or the physics cannot work with, naming the vehicle and field:
// each number must lie in a generous physical span (mass 100..20000 kg, wheel radius 0.1..2 m, grips
// 0.05..3, brake 0..50000 N m, ...; the table in VehicleTuning.cpp), and springs and anti-roll bars may not
// make the body bounce faster than 8 Hz on its mass.
//
// Units: kilograms, metres, newton-metres, newtons per metre, rpm, degrees; speeds are speed figures
// (3 x metres per second), the unit the drive model and the level scripts compare.
#include <string>
#include <vector>

#include "content/VehiclePerformance.h"
#include "level/vehicle/VehicleDriveSettings.h"
#include "platform/math/Vector.h"

namespace offroad {

/// The drive settings (engine, gears, brakes, steering) are the VehicleController fields of the same names.
struct VehicleTuning : VehicleDriveSettings {
  /// Object name in the scene ("car1" .. "car5", the field DisplaySelectedCar switches it on through).
  std::string name = "vehicle";
  /// What the player would call it ("Black pickup").
  std::string title = "Vehicle";
  /// Body shape: a pickup has an open bed behind the cab, a jeep a closed box.
  enum class Body { Pickup, Jeep };
  Body body = Body::Pickup;
  Color paint{0.5f, 0.5f, 0.5f, 1};
  /// Which of the game's vehicle models it wears ("blackPickup", "orangeJeep", "whitePickup", "yellowJeep",
  /// "rallyTruck", see content/models/VehicleModel.h); empty picks a plain one by `body`.
  std::string look;

  // Body.
  /// Kilograms, > 0.
  float mass = 1500;
  /// Collision box of the body (width x, height y, length z), metres, each > 0. Its bottom sits at
  /// groundClearance above the ground when the vehicle rests.
  Vec3 bodySize{1.9f, 0.9f, 4.4f};
  /// Height of the body's bottom above the wheels' contact with the ground at rest, metres, > 0.
  float groundClearance = 0.35f;
  /// Centre of mass height above the body's underside, metres; may be negative (below the underside, as a
  /// heavy chassis and axles put it) but above the ground. Low keeps the vehicle on its wheels and stable
  /// under braking.
  float centerOfMassHeight = -0.15f;

  // Wheels.
  /// Metres, > 0.
  float wheelRadius = 0.42f;
  /// Kilograms per wheel, > 0.
  /// (An off-road tyre on its rim: its spin inertia is what lets the anti-lock catch a wheel before it locks.)
  float wheelMass = 35;
  /// Distance between front and rear axles and between left and right wheels, metres, > 0.
  float wheelBase = 2.8f;
  float trackWidth = 1.7f;
  /// Suspension travel, metres, > 0; spring in newtons per metre and damper in newton-seconds per metre.
  float suspensionDistance = 0.25f;
  float suspensionSpring = 45000;
  float suspensionDamper = 5000;
  /// Grip multipliers of the tyres (1 = the physics' standard tyre), > 0.
  float forwardGrip = 1;
  float sidewaysGrip = 1;
  /// Extra sideways grip of the rear tyres (multiplies sidewaysGrip), > 0. Above 1 the rear holds its line
  /// when braking hard or lifting off in a bend, so the vehicle runs wide instead of spinning.
  float rearSidewaysGrip = 1.3f;

  /// The figures the vehicle test bench measured (the store's panels show them); not measured when the data
  /// has none.
  VehiclePerformance performance;

  /// Empty when the tuning can be built; otherwise "vehicle 'car3': field 'gearSpeed': ..." naming the first
  /// bad field.
  std::string validate() const;
};

}  // namespace offroad
