/*
 * Gives each wheel its own smoke emitters and switches them by tyre slip, and sets the exhaust's
 * emission from engine, speed and throttle. setUp fills one emitter list per surface in the order
 * of allWheels, and update relies on that order to pair emitter i with wheel i. The smoke's on or
 * off state is kept in the emitters themselves and read back on the next step.
 */
#include "level/vehicle/VehicleSmoke.h"

#include <cmath>

#include "level/vehicle/VehicleController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/WheelCollider.h"
#include "platform/scene/ParticleEmitter.h"

namespace offroad {

namespace {
constexpr float kSidewaysSlipLimit = 0.25f;
constexpr float kForwardSlipLimit = 0.5f;
constexpr float kSmokeStartSpeed = 1;
constexpr float kClosedThrottle = 0.05f;
}  // namespace

bool VehicleSmoke::slipping(float sidewaysSlip, float forwardSlip) {
  return std::fabs(sidewaysSlip) > kSidewaysSlipLimit || std::fabs(forwardSlip) > kForwardSlipLimit;
}

bool VehicleSmoke::wheelSmokeOn(bool emitting, bool rightSurface, bool wheelSlipping, float speed) {
  if (!rightSurface || !wheelSlipping) return false;
  // The speed only matters for starting: wheels spinning on a standing vehicle make no new smoke,
  // but smoke already on survives slowing below the limit.
  return emitting || speed > kSmokeStartSpeed;
}

VehicleSmoke::Exhaust VehicleSmoke::exhaust(bool engineRunning, float speed, float gasInput,
                                            float currentRate) {
  // Returning the current rate lets update write both values back without changing the rate while
  // the exhaust is off.
  if (!engineRunning || speed >= kExhaustTopSpeed) return {false, currentRate};
  return {true, gasInput <= kClosedThrottle ? kIdleExhaustRate : kThrottleExhaustRate};
}

void VehicleSmoke::makeCopies(VehicleController& v, const Prefab& smoke,
                              std::vector<Handle<ParticleEmitter>>& out) {
  Scene& scene = v.scene();
  const Transform& root = v.transform();
  for (WheelCollider* wheel : v.allWheels()) {
    GameObject& copy = scene.instantiate(smoke, root.position(), root.rotation());
    ParticleEmitter* emitter = copy.getComponent<ParticleEmitter>();
    if (!emitter) emitter = copy.getComponentInChildren<ParticleEmitter>(true);
    if (emitter) emitter->emitting = false;
    // Kept in step with the wheels even when a template has no emitter, so index i stays wheel i.
    out.push_back(emitter);
    copy.transform().setParent(&wheel->transform(), true);
    // Done after parenting, since the offset is then measured from the wheel and zero puts the
    // copy at its origin.
    copy.transform().setLocalPosition({});
  }
}

void VehicleSmoke::setUp(VehicleController& v) {
  if (!v.wheelSlipAsphalt) return;
  makeCopies(v, v.wheelSlipAsphalt, v._wheelSlipAsphalt);
  if (v.wheelSlipSand) makeCopies(v, v.wheelSlipSand, v._wheelSlipSand);
}

void VehicleSmoke::wheelSmoke(VehicleController& v, std::vector<Handle<ParticleEmitter>>& emitters,
                              bool rightSurface) {
  if (emitters.empty()) return;
  const std::vector<WheelCollider*> wheels = v.allWheels();
  for (size_t i = 0; i < emitters.size(); ++i) {
    ParticleEmitter* emitter = emitters[i].get();
    if (!emitter) continue;
    bool slips = false;
    WheelHit hit;
    // A wheel without ground contact keeps slips false, so its smoke stops in the air.
    if (i < wheels.size() && wheels[i]->getGroundHit(hit))
      slips = slipping(hit.sidewaysSlip, hit.forwardSlip);
    emitter->emitting = wheelSmokeOn(emitter->emitting, rightSurface, slips, v.speed);
  }
}

void VehicleSmoke::update(VehicleController& v, bool onAsphalt, bool onSand) {
  // Both lists are stepped whatever the ground is, so leaving a surface turns its smoke off.
  wheelSmoke(v, v._wheelSlipAsphalt, onAsphalt);
  wheelSmoke(v, v._wheelSlipSand, onSand);
  for (const auto& h : v.exhaustGas) {
    ParticleEmitter* emitter = h.get();
    if (!emitter) continue;
    const Exhaust e = exhaust(v.engineRunning, v.speed, v.gasInput, emitter->emissionRate);
    emitter->emitting = e.emitting;
    emitter->emissionRate = e.rate;
  }
}

}  // namespace offroad
