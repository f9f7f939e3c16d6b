#pragma once
// The tyre friction maths of the wheel solver: the friction curve with its slope, and the combined-slip law
// a tyre settles at within a sub-step. Physics sources only.
//
// Combined slip. Each direction's slip (forward: slip ratio, sideways: the tangent of the slip angle, both a
// slip speed over the ground speed) is measured in units of its curve's extremum slip; the two together
// make the combined slip sigma (the length of the pair). Each direction's grip is its curve's value at the
// combined slip, shared out in proportion to its own part of it:
//   F_axis = load x stiffness x curve_axis(sigma x extremumSlip_axis) x (sigma_axis / sigma).
// Along one direction alone this is that direction's curve. A tyre that brakes or drives hard has less
// grip left to turn with, and a locked tyre sliding forward keeps little side grip: braking while turning
// loses side grip, as real tyres do.
#include "platform/physics/WheelCollider.h"

namespace offroad::tyre {

/// atan to within 2e-6 rad, several times faster than the library's.
float fastAtan(float x);

/// The friction curve's value at slip s >= 0 (the same curve as WheelFrictionCurve::evaluate) and its
/// slope d value / d slip in `slope`.
float curveWithSlope(const WheelFrictionCurve& c, float s, float& slope);

/// A friction curve over the normalized slip sigma (slip / extremum slip), divided by sigma:
/// q(sigma) = curve(sigma x extremumSlip) / sigma, finite at 0 (2 x extremumValue), never negative. Made
/// once per curve and step.
struct NormalizedCurve {
  explicit NormalizedCurve(const WheelFrictionCurve& c);
  /// q at sigma >= 0, and dq / dsigma in `slope`.
  float value(float sigma, float& slope) const;
  float extremumValue, asymptoteValue;
  /// The asymptote's normalized slip (> 1).
  float asymptote;
};

/// One direction of a tyre within a sub-step.
struct SlipAxis {
  /// Slip speed the tyre would have without any of its friction impulse of the sub-step, m/s.
  float uFree = 0;
  /// Slip speed at the curve's extremum: extremumSlip x the ground speed denominator, m/s, > 0.
  float extremumSpeed = 1;
  /// Slip speed the friction takes out per unit of curve value: inverse mass it moves (1/kg) x load x
  /// stiffness (N) x sub-step (s), m/s, >= 0.
  float gain = 0;
  const NormalizedCurve* curve = nullptr;
};

/// Settles both directions together: finds the slip speeds u that the law leaves,
///   u_axis = uFree_axis - gain_axis x curve_axis(sigma es_axis) x sigma_axis / sigma,
/// with sigma_axis = u_axis / extremumSpeed_axis and sigma their combined length. The friction impulse of
/// each direction is then (u - uFree) / inverse mass: exactly what the law gives at the slip it leaves, so
/// it never overshoots through zero. `guess` (last sub-step's sigma, or negative) speeds the solve up.
/// Returns sigma.
float settleCombined(const SlipAxis& forward, const SlipAxis& sideways, float guess, float& uForward,
                     float& uSideways);

}  // namespace offroad::tyre
