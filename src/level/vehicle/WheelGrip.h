#pragma once
// Ground grip and skid marks of one wheel, on the object of its platform wheel. Every physics step it lays
// a skid mark section through the scene's SkidMarks while the tyre slips, then moves the wheel's forward
// and sideways friction stiffness towards the value of the surface under it: a third of the starting value
// on grass, a half on sand, all of it on asphalt, closing 5 x step time of the gap per step. The surface
// rule is the vehicle sounds' one (VehicleSounds), with the terrain weights taken at this wheel. The wheel's
// rolling resistance follows the surface the same way: soft ground holds a rolling tyre back several times
// more than asphalt, so a vehicle left rolling stops sooner on grass and sooner still in sand.
//
// Slips are in the units of WheelHit; speeds in metres per second; times in seconds of game time.
#include <memory>
#include <optional>

#include "level/vehicle/VehicleSounds.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "platform/physics/WheelCollider.h"

namespace offroad {

class Rigidbody;
class SkidMarks;
class VehicleController;

class WheelGrip : public Script {
 public:
  /// The note the debug log gets at start when the scene has no skid-mark manager.
  static constexpr const char* kNoSkidMarksNote =
      "WheelGrip: no skid mark manager found in the scene; skid marks will not be drawn";
  /// A mark is laid only while the body moves faster than this, metres per second.
  static constexpr float kMarkMinSpeed = 1;
  /// Forward slip above which a mark is laid (sideways: startSlipValue).
  static constexpr float kForwardSlipLimit = 0.5f;
  /// Fraction of the stiffness gap closed per second of step time (the whole gap at most).
  static constexpr float kGripRate = 5;

  // Found at start.
  Handle<WheelCollider> wheelCollider;
  Handle<VehicleController> carController;
  Handle<Rigidbody> carRigid;
  Handle<SkidMarks> skidmarks;

  /// |Sideways slip| above which a mark is laid.
  float startSlipValue = 0.25f;
  /// Number of the section this wheel laid last; -1 while its mark is broken off.
  int lastSkidmark = -1;
  /// |Sideways| and |forward| slip of the last physics step (0 in the air).
  float wheelSlipAmountSideways = 0;
  float wheelSlipAmountForward = 0;
  std::shared_ptr<const PhysicMaterial> grassPhysicsMaterial, sandPhysicsMaterial;
  /// The wheel's curves as copied at start, with the stiffness this component keeps moving; given back to
  /// the wheel every step.
  WheelFrictionCurve forwardFrictionCurve, sidewaysFrictionCurve;
  /// The stiffness values at start.
  float defForwardStiffness = 1;
  float defSidewaysStiffness = 1;
  /// The wheel's rolling resistance at start: its value on asphalt (share of the load).
  float defRollingResistance = 0.015f;
  /// Rolling resistance of grass and of sand (share of the load): the least a tyre has there.
  static constexpr float kGrassRollingResistance = 0.08f;
  static constexpr float kSandRollingResistance = 0.15f;

  // ---- rules on plain numbers ---------------------------------------------------------------------------

  /// How many times less grip the surface gives than asphalt: 3 grass, 2 sand, 1 asphalt.
  static float gripDivisor(GroundMaterial ground);
  /// `current` moved towards `defaultStiffness` / `divisor` by the fraction kGripRate x dt (0..1).
  static float nextStiffness(float current, float defaultStiffness, float divisor, float dt);
  /// The rolling resistance the surface gives a tyre whose own (on asphalt) is `onAsphalt`.
  static float rollingResistanceOn(GroundMaterial ground, float onAsphalt);
  /// A section's intensity from the two |slips|: 0.5 x sideways + forward / 2.5 (the manager caps it at 1).
  static float markIntensity(float sidewaysSlip, float forwardSlip);

  // ---- the two halves of a physics step -----------------------------------------------------------------

  /// Skid marks for one step of `dt` with the wheel's contact (`hit`, nullptr in the air) and the body's
  /// velocity. Does nothing without a skid-mark manager.
  void laySkidMark(const WheelHit* hit, const Vec3& bodyVelocity, float dt);
  /// The surface under the wheel, found by a ray down the wheel's own axis; none in the air or on terrain
  /// cells no layer dominates (the grip is then left as it is).
  std::optional<GroundMaterial> groundUnder() const;
  /// Moves both stiffness values and the rolling resistance one step of `dt` towards `ground`'s and gives
  /// them to the wheel.
  void applyGrip(GroundMaterial ground, float dt);

  void start() override;
  void fixedUpdate() override;
};

}  // namespace offroad
