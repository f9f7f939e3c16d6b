/*
 * Computes a tyre's grip from its slip and solves for the slip speeds that friction leaves in its
 * two directions. NormalizedCurve prepares a curve once, then settleCombined reads it through each
 * SlipAxis at every trial sigma, turning two coupled unknowns into a one-dimensional root search.
 * Slip inputs to the curves must not be negative.
 */
#include "platform/physics/detail/TyreFriction.h"

#include <algorithm>
#include <cmath>

namespace offroad::tyre {

float curveWithSlope(const WheelFrictionCurve& c, float s, float& slope) {
  const float es = std::max(c.extremumSlip, 1e-4f);
  // Keeps the asymptote past the extremum, so the blend below has a width to divide by.
  const float as = std::max(c.asymptoteSlip, es + 1e-4f);
  if (s <= es) {
    // Rising parabola, flat at its top: extremumSlip 0.4 and extremumValue 1 at s = 0.2 give t =
    // 0.5, value 0.75 and slope 2.5.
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

float fastAtan(float x) {
  const float a = std::fabs(x);
  const bool inverted = a > 1;
  const float t = inverted ? 1 / a : a;
  const float t2 = t * t;
  float r = t * (0.99997726f +
                 t2 * (-0.33262347f +
                       t2 * (0.19354346f + t2 * (-0.11643287f + t2 * (0.05265332f + t2 * -0.01172120f)))));
  // The polynomial covers 0 to 1; larger inputs use atan(x) = pi / 2 - atan(1 / x), so 2 is worked
  // out from 0.5.
  if (inverted) r = 1.57079633f - r;
  return std::copysign(r, x);
}

NormalizedCurve::NormalizedCurve(const WheelFrictionCurve& c)
    : extremumValue(std::max(0.f, c.extremumValue)), asymptoteValue(std::max(0.f, c.asymptoteValue)) {
  const float es = std::max(c.extremumSlip, 1e-4f);
  asymptote = std::max(c.asymptoteSlip, es + 1e-4f) / es;
}

float NormalizedCurve::value(float s, float& slope) const {
  const float ev = extremumValue, av = asymptoteValue;
  // Dividing the parabola by s cancels its factor s, which avoids 0 / 0 at rest.
  if (s <= 1) {
    slope = -ev;
    return ev * (2 - s);
  }
  const float inv = 1 / s;
  if (s < asymptote) {
    const float w = asymptote - 1, t = (s - 1) / w;
    const float v = ev + (av - ev) * t * t * (3 - 2 * t);
    const float dv = (av - ev) * 6 * t * (1 - t) / w;
    slope = (dv - v * inv) * inv;
    return v * inv;
  }
  slope = -av * inv * inv;
  return av * inv;
}

// With sigma_i(sigma) = uFree_i / (a_i + b_i q_i(sigma)) the law holds where
// F(sigma) = sigma_x^2 + sigma_y^2 - sigma^2 = 0; F(0) >= 0 and F(sigma at no friction) <= 0, so Newton's
// method is kept inside that bracket (bisecting when a step would leave it).
float settleCombined(const SlipAxis& forward, const SlipAxis& sideways, float guess, float& uForward,
                     float& uSideways) {
  const SlipAxis* axes[2] = {&forward, &sideways};
  float a[2], b[2], u[2];
  const NormalizedCurve* curves[2] = {forward.curve, sideways.curve};
  float hi2 = 0;
  for (int i = 0; i < 2; ++i) {
    a[i] = std::max(axes[i]->extremumSpeed, 1e-6f);
    b[i] = std::max(0.f, axes[i]->gain);
    u[i] = axes[i]->uFree;
    const float free = u[i] / a[i];
    hi2 += free * free;
  }
  // With no slip or no grip the free speeds already satisfy the law, and the bracket below could
  // be empty.
  if (hi2 <= 0 || (b[0] <= 0 && b[1] <= 0)) {
    uForward = forward.uFree;
    uSideways = sideways.uFree;
    return std::sqrt(hi2);
  }
  float lo = 0, hi = std::sqrt(hi2);
  float sigmaAxis[2] = {};
  auto evaluate = [&](float s, float& dF) {
    float F = -s * s;
    dF = -2 * s;
    for (int i = 0; i < 2; ++i) {
      float dq = 0;
      const float q = curves[i]->value(s, dq);
      const float inv = 1 / (a[i] + b[i] * q);
      const float si = u[i] * inv;
      sigmaAxis[i] = si;
      F += si * si;
      // Where q falls with sigma this term is positive and can outweigh -2s, so dF need not be
      // negative.
      dF -= 2 * si * si * b[i] * dq * inv;
    }
    return F;
  };
  float s = guess;
  // Also catches the negative guess that means no earlier sigma is known.
  if (!(s > lo && s < hi)) {
    // The linear part of the curves: q = 2 x extremumValue.
    float linear = 0;
    for (int i = 0; i < 2; ++i) {
      const float si = u[i] / (a[i] + b[i] * 2 * curves[i]->extremumValue);
      linear += si * si;
    }
    s = std::sqrt(linear);
  }
  for (int iteration = 0; iteration < 16; ++iteration) {
    float dF = 0;
    const float F = evaluate(s, dF);
    if (F > 0)
      lo = s;
    else
      hi = s;
    if (std::fabs(F) <= 2e-4f * (s * s) + 1e-12f || hi - lo <= 1e-5f * hi) break;
    // The -1 lies outside the bracket and so forces a bisection.
    float next = dF < 0 ? s - F / dF : -1;
    if (!(next > lo && next < hi)) {
      next = 0.5f * (lo + hi);
    } else if (std::fabs(next - s) <= 1e-3f * s) {
      // Newton's step is this small only next to the root: after it the error is far below it.
      s = next;
      // The axis slips still belong to the previous sigma, so they are refreshed before leaving.
      for (int i = 0; i < 2; ++i) {
        float dq = 0;
        sigmaAxis[i] = u[i] / (a[i] + b[i] * curves[i]->value(s, dq));
      }
      break;
    }
    s = next;
  }
  // Back to m/s. With uFree 2, extremumSpeed, gain and extremumValue 1 and the other axis at rest,
  // sigma settles near 1, where q = 1 and u = 2 / (1 + 1) = 1.
  uForward = sigmaAxis[0] * a[0];
  uSideways = sigmaAxis[1] * a[1];
  return s;
}

}  // namespace offroad::tyre
