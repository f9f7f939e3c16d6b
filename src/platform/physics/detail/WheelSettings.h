#pragma once
// A wheel's settings (WheelCollider) as its physics step uses them: non-finite values fall back to their
// defaults, negative ones are clamped, lengths scaled by the wheel's world scale along its up axis. Worked
// out again only when a setting or that scale changes; most steps only compare. Physics sources only.
#include "platform/physics/WheelCollider.h"
#include "platform/physics/detail/TyreFriction.h"

namespace offroad {

struct WheelSettings {
  /// Whether these figures are those of `wc` at `scaleY` (false for any non-finite setting, which is
  /// then checked afresh every step).
  bool matches(const WheelCollider& wc, float scaleY) const;
  void refresh(const WheelCollider& wc, float scaleY);

  /// Metres (radius >= 1e-3, travel >= 0), kg m^2 (>= 1e-3) and its inverse, N m s per radian.
  float radius = 0.5f, travel = 0, inertia = 1, invInertia = 1, damping = 0;
  /// Metres above the contact point the forces act at; rolling resistance (share of the load, >= 0).
  float forceApp = 0, rollingResistance = 0;
  /// Spring (N/m, >= 0), damper (N s/m, >= 0) and the compression the wheel rests at, metres.
  float spring = 0, damper = 0, rest = 0;
  /// The friction curves as set, their normalized forms (TyreFriction.h) and extremum slips (>= 1e-4).
  WheelFrictionCurve forward, sideways;
  tyre::NormalizedCurve forwardNormalized{WheelFrictionCurve{}}, sidewaysNormalized{WheelFrictionCurve{}};
  float forwardExtremum = 0.4f, sidewaysExtremum = 0.2f;

 private:
  // What they were worked out from (scale NaN: never yet).
  float mass_ = 0, radius_ = 0, travel_ = 0, forceApp_ = 0, damping_ = 0, rolling_ = 0;
  float scaleY_ = __builtin_nanf("");
  JointSpring spring_;
};

}  // namespace offroad
