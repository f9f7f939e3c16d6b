#pragma once
// The five vehicles' own shapes, each fitted to its tuning's measures (see VehicleModel). Internal to the
// models: buildVehicleModel picks one by the tuning's look.
#include "content/models/VehicleBodyKit.h"
#include "content/models/VehicleModel.h"

namespace offroad::models {

/// What every look fills in: body and glass builders, and the model's lamps, exhaust and steering wheel.
struct LookParts {
  MeshBuilder body, glass, shadow;
  VehicleModel* model = nullptr;
};

void blackPickup(const BodyFrame& f, LookParts& out);
void whitePickup(const BodyFrame& f, LookParts& out);
void rallyTruck(const BodyFrame& f, LookParts& out);
void orangeJeep(const BodyFrame& f, LookParts& out);
void yellowJeep(const BodyFrame& f, LookParts& out);

/// A tyre of `radius` with tread blocks on a rim of `rimColor` with `spokes` spokes, along x.
Mesh wheelMesh(float radius, const Color& rimColor, int spokes);
/// The same tyre and rim as seen from far away: no tread or spokes, fewer sides.
Mesh farWheelMesh(float radius, const Color& rimColor);
/// The steering wheel (see VehicleModel::steeringWheel).
Mesh steeringWheelMesh();
/// Places lamps at the nose and the tail: head lamps `headSize` at height `headY`, `headInset` in from the
/// sides; brake and reverse lamps at `tailY`. Adds their dark housings to the body.
void placeLamps(VehicleBodyKit& kit, VehicleModel& m, float headY, float headInset, const Vec3& headSize, float tailY,
                float tailInset, const Vec3& tailSize, const Color& housing);

}  // namespace offroad::models
