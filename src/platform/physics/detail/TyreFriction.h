#pragma once
// The tyre friction maths of the wheel solver: the friction curve with its slope, and the slip a tyre
// settles at within a sub-step. Physics sources only.
#include "platform/physics/WheelCollider.h"

namespace offroad::tyre {

/// atan to within 2e-6 rad, several times faster than the library's; the solver calls it a lot.
float fastAtan(float x);

/// The friction curve's value at slip s >= 0 (the same curve as WheelFrictionCurve::evaluate) and its
/// slope d value / d slip in `slope`.
float curveWithSlope(const WheelFrictionCurve& c, float s, float& slope);

/// How slip is measured from a slip speed m (>= 0) and the ground speed denominator d: m / d along the
/// tyre, atan(m / d) across it.
enum class SlipMeasure { Ratio, Angle };

/// The slip velocity a tyre settles at within a sub-step when nothing but its own friction acts on it:
/// u = uFree - K x load x h x curve(slip(|u|)) x sign(u), with K the inverse mass the impulse moves
/// (1/kg), loadTimesH the load times the sub-step (N s) and `denom` the slip denominator (m/s). The
/// friction impulse is then (u - uFree) / K: exactly what the curve gives at the slip it leaves behind.
float settledSlipVelocity(float uFree, float k, float loadTimesH, const WheelFrictionCurve& curve,
                          float denom, SlipMeasure measure);

}  // namespace offroad::tyre
