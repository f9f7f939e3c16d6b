/*
 * Turns one wheel's ground contact into skid marks and surface-dependent grip. start finds the
 * wheel, the vehicle's components and the mark manager, and copies the wheel's friction and
 * rolling resistance as reference values. Each fixedUpdate then passes the contact to laySkidMark,
 * asks groundUnder for the surface and, if there is one, lets applyGrip move the wheel towards it.
 * lastSkidmark carries over between steps to link sections, and the stiffness in the two curves
 * carries over to make the change gradual. start must therefore run before the first step.
 */
#include "level/vehicle/WheelGrip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "level/vehicle/SkidMarks.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/TerrainCollider.h"

namespace offroad {

namespace {
const ClassRegistration<WheelGrip> kRegistration("WheelGrip", [](auto& c) {
  using W = WheelGrip;
  c.field("startSlipValue", &W::startSlipValue);
  c.field("lastSkidmark", &W::lastSkidmark);
  c.field("wheelSlipAmountSideways", &W::wheelSlipAmountSideways);
  c.field("wheelSlipAmountForward", &W::wheelSlipAmountForward);
  c.field("defForwardStiffness", &W::defForwardStiffness);
  c.field("defSidewaysStiffness", &W::defSidewaysStiffness);
  // The live stiffness values sit inside the curves and skidmarks is a handle, so these three are
  // exposed through getters and cannot be set.
  c.template readOnly<float>("forwardStiffness", [](const W& w) { return w.forwardFrictionCurve.stiffness; });
  c.template readOnly<float>("sidewaysStiffness",
                             [](const W& w) { return w.sidewaysFrictionCurve.stiffness; });
  c.template readOnly<bool>("hasSkidmarks", [](const W& w) { return static_cast<bool>(w.skidmarks); });
});
}  // namespace

float WheelGrip::gripDivisor(GroundMaterial ground) {
  switch (ground) {
    case GroundMaterial::Grass: return 3;
    case GroundMaterial::Sand: return 2;
    // Asphalt leaves the switch for the common return, which also covers a value outside the enum,
    // so the divisor is never 0.
    case GroundMaterial::Asphalt: break;
  }
  return 1;
}

float WheelGrip::nextStiffness(float current, float defaultStiffness, float divisor, float dt) {
  const float fraction = std::clamp(kGripRate * dt, 0.f, 1.f);
  // The target comes from the starting stiffness, not the current one, so repeated steps do not
  // keep dividing. With a default of 1.5 on grass the target is 0.5; steps of 0.02 s close a tenth
  // of the gap, giving 1.4, then 1.31.
  return current + (defaultStiffness / divisor - current) * fraction;
}

float WheelGrip::rollingResistanceOn(GroundMaterial ground, float onAsphalt) {
  switch (ground) {
    // Soft ground only ever raises the resistance: a tyre with 0.1 of its own keeps 0.1 on grass
    // and goes to 0.15 on sand.
    case GroundMaterial::Grass: return std::max(onAsphalt, kGrassRollingResistance);
    case GroundMaterial::Sand: return std::max(onAsphalt, kSandRollingResistance);
    case GroundMaterial::Asphalt: break;
  }
  return onAsphalt;
}

float WheelGrip::markIntensity(float sidewaysSlip, float forwardSlip) {
  // Slips of 0.4 sideways and 0.6 forward give 0.2 + 0.24 = 0.44.
  return 0.5f * sidewaysSlip + forwardSlip / 2.5f;
}

void WheelGrip::start() {
  wheelCollider = gameObject().getComponent<WheelCollider>();
  // Controller and body are looked up on the topmost object, so they are found only if the vehicle
  // is the root of its hierarchy. Without the body no marks are laid; without the controller the
  // surface goes by material name.
  GameObject& top = transform().root().gameObject();
  carController = top.getComponent<VehicleController>();
  carRigid = top.getComponent<Rigidbody>();

  skidmarks = scene().findObjectOfType<SkidMarks>();
  if (!skidmarks) engine().log().info(kNoSkidMarksNote);

  grassPhysicsMaterial = VehicleSounds::loadSurfaceMaterial(VehicleSounds::kGrassMaterial);
  sandPhysicsMaterial = VehicleSounds::loadSurfaceMaterial(VehicleSounds::kSandMaterial);
  if (WheelCollider* wheel = wheelCollider.get()) {
    forwardFrictionCurve = wheel->forwardFriction;
    sidewaysFrictionCurve = wheel->sidewaysFriction;
    defRollingResistance = wheel->rollingResistance;
  }
  // Read after the copy above, so these are the wheel's own values. They must be taken before
  // applyGrip has changed the wheel, or a reduced stiffness would become the reference.
  defForwardStiffness = forwardFrictionCurve.stiffness;
  defSidewaysStiffness = sidewaysFrictionCurve.stiffness;
}

void WheelGrip::fixedUpdate() {
  WheelCollider* wheel = wheelCollider.get();
  if (!wheel) return;
  const float dt = engine().time().deltaTime();

  WheelHit hit;
  const bool grounded = wheel->getGroundHit(hit);
  const Rigidbody* body = carRigid.get();
  // A missing body is passed as zero velocity, which is below the minimum speed and so breaks off
  // the mark.
  laySkidMark(grounded ? &hit : nullptr, body ? body->velocity() : Vec3::zero(), dt);

  if (const std::optional<GroundMaterial> ground = groundUnder()) applyGrip(*ground, dt);
}

void WheelGrip::laySkidMark(const WheelHit* hit, const Vec3& bodyVelocity, float dt) {
  SkidMarks* marks = skidmarks.get();
  if (!marks) return;
  wheelSlipAmountSideways = hit ? std::fabs(hit->sidewaysSlip) : 0.f;
  wheelSlipAmountForward = hit ? std::fabs(hit->forwardSlip) : 0.f;
  const bool slipping = wheelSlipAmountForward > kForwardSlipLimit || wheelSlipAmountSideways > startSlipValue;
  // The speed test keeps wheels spinning under a standing vehicle from laying marks. The point is
  // moved on by two steps of travel: 0.8 m at 20 m/s with a 0.02 s step.
  if (hit && slipping && bodyVelocity.length() > kMarkMinSpeed) {
    // Laid a little ahead, where the tyre will be once the frame is drawn.
    lastSkidmark = marks->AddSkidMark(hit->point + bodyVelocity * (2 * dt), hit->normal,
                                      markIntensity(wheelSlipAmountSideways, wheelSlipAmountForward),
                                      lastSkidmark);
  } else {
    // Forgets the previous section, so the next slip starts a new mark instead of being joined
    // across the gap.
    lastSkidmark = -1;
  }
}

std::optional<GroundMaterial> WheelGrip::groundUnder() const {
  const Transform& t = transform();
  RaycastHit hit;
  if (!Physics::raycast(scene(), t.position(), -t.up(), hit)) return std::nullopt;
  GameObject* hitObject = hit.collider ? &hit.collider->gameObject() : nullptr;
  const VehicleController* car = carController.get();
  // Without a controller even terrain is judged by its material name.
  if (car && car->UseTerrainSplatMapForGroundPhysic && hitObject && hitObject->getComponent<TerrainCollider>()) {
    const Terrain* terrain = Terrain::activeTerrain(scene());
    if (!terrain) return std::nullopt;
    int column = 0, row = 0;
    terrain->alphamapCell(t.position(), column, row);
    return VehicleSounds::surfaceFromLayers(terrain->data().alphamapWeights(column, row));
  }
  return VehicleSounds::surfaceFromMaterialName(hit.collider ? hit.collider->materialName() : std::string(),
                                                grassPhysicsMaterial.get(), sandPhysicsMaterial.get());
}

void WheelGrip::applyGrip(GroundMaterial ground, float dt) {
  const float g = gripDivisor(ground);
  forwardFrictionCurve.stiffness = nextStiffness(forwardFrictionCurve.stiffness, defForwardStiffness, g, dt);
  sidewaysFrictionCurve.stiffness = nextStiffness(sidewaysFrictionCurve.stiffness, defSidewaysStiffness, g, dt);
  if (WheelCollider* wheel = wheelCollider.get()) {
    // The stored curves replace the wheel's whole curves each time, so friction set on the wheel
    // elsewhere is lost at the next step that finds a surface.
    wheel->forwardFriction = forwardFrictionCurve;
    wheel->sidewaysFriction = sidewaysFrictionCurve;
    const float target = rollingResistanceOn(ground, defRollingResistance);
    // Moved on the wheel itself, with no copy kept here. On sand, 0.015 becomes 0.0285 after one
    // 0.02 s step.
    wheel->rollingResistance += (target - wheel->rollingResistance) * std::clamp(kGripRate * dt, 0.f, 1.f);
  }
}

}  // namespace offroad
