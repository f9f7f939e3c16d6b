#pragma once
// The look of one of the game's vehicles, made by code from its tuning: a shaped body (bonnet, cab with
// windows, bed or roll cage, bumpers, wheel arches), see-through glass, a tyre with tread on a spoked rim,
// an in-cabin steering wheel, and where the lamps and the exhaust go. All in the vehicle's own frame: origin
// at the middle of the body's underside, +z forward, +y up (see VehiclePrefab).
//
// The body's faces are split into cells of a few decimetres, so that the damage script finds vertices to
// dent wherever the body is hit, corners and edges included.
#include <string>
#include <vector>

#include "platform/scene/Mesh.h"

namespace offroad {

struct VehicleTuning;

namespace models {

struct LampPlace {
  Vec3 centre;
  /// The lens's size, metres.
  Vec3 size;
};

struct VehicleModel {
  /// Paint, trim, bumpers, lights' housings and the cabin inside: the mesh that dents.
  Mesh body;
  /// The body with its faces left whole: the same look in a fraction of the triangles, drawn until it dents.
  Mesh plainBody;
  /// The windows (drawn see-through). Empty when the vehicle has none.
  Mesh glass;
  /// A tyre with tread blocks round a rim with spokes, lying along x (the axle); it spins about x.
  Mesh wheel;
  /// The wheel as seen from far away (see farWheelMesh).
  Mesh farWheel;
  /// What the body and its glass cast in the sun: a few boxes.
  Mesh shadow;
  /// What a wheel casts: a plain cylinder along x.
  Mesh wheelShadow;
  /// The in-cabin steering wheel: hub at the origin, rim in the x-y plane facing the driver (-z).
  Mesh steeringWheel;
  /// Where its hub sits in the vehicle's frame.
  Vec3 steeringWheelAt;
  /// Left lamp first.
  LampPlace headLamps[2], brakeLamps[2], reverseLamps[2];
  /// The exhaust pipe's end.
  Vec3 exhaust;
};

/// The looks a vehicle may wear ("blackPickup", "orangeJeep", "whitePickup", "yellowJeep", "rallyTruck").
const std::vector<std::string>& vehicleLooks();
/// True when `look` names one of them (an empty look is allowed too: it goes by the body shape).
bool isVehicleLook(const std::string& look);
/// The model of `tuning.look` (a plain pickup or jeep by `tuning.body` when the look is empty), fitted to the
/// tuning's body size, wheels and paint.
VehicleModel buildVehicleModel(const VehicleTuning& tuning);

}  // namespace models
}  // namespace offroad
