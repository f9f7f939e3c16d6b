#include "platform/physics/detail/TyreFriction.h"

#include <algorithm>
#include <cmath>

namespace offroad::tyre {

float fastAtan(float x) {
  const float a = std::fabs(x);
  const bool inverted = a > 1;
  const float t = inverted ? 1 / a : a;
  const float t2 = t * t;
  float r = t * (0.99997726f +
                 t2 * (-0.33262347f +
                       t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  if (inverted) r = 1.57079633f - r;
  return std::copysign(r, x);
}

float curveWithSlope(const WheelFrictionCurve& c, float s, float& slope) {
  const float es = std::max(c.extremumSlip, 1e-4f);
  const float as = std::max(c.asymptoteSlip, es + 1e-4f);
  if (s <= es) {
    const float t = s / es;
    slope = c.extremumValue * (2 - 2 * t) / es;
    return c.extremumValue * t * (2 - t);
  }
  if (s < as) {
    const float w = as - es, t = (s - es) / w;
    slope = (c.asymptoteValue - c.extremumValue) * 6 * t * (1 - t) / w;
    return c.extremumValue + (c.asymptoteValue - c.extremumValue) * t * t * (3 - 2 * t);
  }
  slope = 0;
  return c.asymptoteValue;
}

// Solves m = m0 - A x curve(slip(m)) with m = |u|, m0 = |uFree| and A = K x load x h by Newton's method
// kept inside the bracket [0, m0] (bisecting where the curve falls too steeply).
float settledSlipVelocity(float uFree, float k, float loadTimesH, const WheelFrictionCurve& curve,
                          float denom, SlipMeasure measure) {
  const float m0 = std::fabs(uFree);
  const float a = k * loadTimesH;
  if (m0 <= 0 || a <= 0) return uFree;
  auto f = [&](float m, float& df) {
    float slope = 0;
    float slip, dslip;
    if (measure == SlipMeasure::Ratio) {
      slip = m / denom;
      dslip = 1 / denom;
    } else {
      const float x = m / denom;
      slip = fastAtan(x);
      dslip = 1 / (denom * (1 + x * x));
    }
    const float value = curveWithSlope(curve, slip, slope);
    df = 1 + a * slope * dslip;
    return m - m0 + a * value;
  };
  // Start from the linear part of the curve.
  const float es = std::max(curve.extremumSlip, 1e-4f);
  float m = m0 / (1 + a * 2 * curve.extremumValue / es / denom);
  float lo = 0, hi = m0;
  const float tolerance = 1e-3f * m0 + 1e-7f;
  for (int i = 0; i < 10; ++i) {
    float df = 0;
    const float value = f(m, df);
    if (value < 0)
      lo = m;
    else
      hi = m;
    if (std::fabs(value) <= tolerance || hi - lo <= tolerance) break;
    float next = df > 0 ? m - value / df : -1;
    if (!(next > lo && next < hi)) next = 0.5f * (lo + hi);
    m = next;
  }
  return std::copysign(m, uFree);
}

}  // namespace offroad::tyre
