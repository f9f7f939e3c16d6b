/*
 * Turns a wheel's raw settings into the figures its physics step uses, and remembers the raw
 * values so that a later step can find out by comparison alone whether that work must be repeated.
 * The refresh method stores both sets together, and matches looks at the raw set only. The
 * friction curves are the exception: they are kept unaltered, so one copy serves both purposes.
 */
#include "platform/physics/detail/WheelSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {

namespace {

float finiteOr(float v, float fallback) {
  return std::isfinite(v) ? v : fallback;
}

bool same(const WheelFrictionCurve& a, const WheelFrictionCurve& b) {
  return a.extremumSlip == b.extremumSlip && a.extremumValue == b.extremumValue &&
         a.asymptoteSlip == b.asymptoteSlip && a.asymptoteValue == b.asymptoteValue &&
         a.stiffness == b.stiffness;
}

}  // namespace

bool WheelSettings::matches(const WheelCollider& wc, float scaleY) const {
  // NaN equals nothing, itself included, so the initial NaN scale makes the first comparison fail
  // and forces a refresh.
  return scaleY == scaleY_ && wc.radius == radius_ && wc.suspensionDistance == travel_ && wc.mass == mass_ &&
         wc.wheelDampingRate == damping_ && wc.forceAppPointDistance == forceApp_ &&
         wc.rollingResistance == rolling_ && wc.suspensionSpring.spring == spring_.spring &&
         wc.suspensionSpring.damper == spring_.damper &&
         wc.suspensionSpring.targetPosition == spring_.targetPosition && same(wc.forwardFriction, forward) &&
         same(wc.sidewaysFriction, sideways);
}

void WheelSettings::refresh(const WheelCollider& wc, float scaleY) {
  scaleY_ = scaleY;
  // Kept as given, before clamping and scaling: a radius of 0.4 at scale 2 is remembered as 0.4
  // but used as 0.8.
  radius_ = wc.radius;
  travel_ = wc.suspensionDistance;
  mass_ = wc.mass;
  damping_ = wc.wheelDampingRate;
  forceApp_ = wc.forceAppPointDistance;
  rolling_ = wc.rollingResistance;
  spring_ = wc.suspensionSpring;
  radius = std::max(1e-3f, finiteOr(wc.radius, 0.5f) * scaleY);
  travel = std::max(0.f, finiteOr(wc.suspensionDistance, 0)) * scaleY;
  // A solid disc's half m r squared, from the scaled radius, so radius must be set first: 20 kg at
  // 0.5 m gives 2.5. The floor keeps the inverse below finite.
  inertia = std::max(1e-3f, 0.5f * std::max(0.f, finiteOr(wc.mass, 20)) * radius * radius);
  invInertia = 1 / inertia;
  damping = std::max(0.f, finiteOr(wc.wheelDampingRate, 0));
  forceApp = finiteOr(wc.forceAppPointDistance, 0);
  rollingResistance = std::max(0.f, finiteOr(wc.rollingResistance, 0));
  spring = std::max(0.f, finiteOr(wc.suspensionSpring.spring, 0));
  damper = std::max(0.f, finiteOr(wc.suspensionSpring.damper, 0));
  rest = clamp01(finiteOr(wc.suspensionSpring.targetPosition, 0.5f)) * travel;
  forward = wc.forwardFriction;
  sideways = wc.sidewaysFriction;
  forwardNormalized = tyre::NormalizedCurve(forward);
  sidewaysNormalized = tyre::NormalizedCurve(sideways);
  forwardExtremum = std::max(forward.extremumSlip, 1e-4f);
  sidewaysExtremum = std::max(sideways.extremumSlip, 1e-4f);
}

}  // namespace offroad
