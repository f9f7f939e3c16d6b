/*
 * Implements stepping, angle, oscillation and spring helpers that keep no state of their own. The
 * angle functions build on one another: interpolation uses the shortest difference, which uses
 * wrapping. The spring's velocity belongs to the caller, who passes the same variable back on each
 * step.
 */
#include "platform/math/MathUtil.h"

namespace offroad {

float moveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = d.length();
  // The tiny-length test keeps the division below from dividing by zero.
  if (len <= maxDelta || len < 1e-9f) return target;
  return current + d / len * maxDelta;
}

float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.f);
  if (r < 0) r += 360.f;
  // Adding 360 to a tiny negative remainder can round to exactly 360, which has to become 0.
  if (r >= 360.f) r -= 360.f;
  return r;
}

float deltaAngle(float current, float target) {
  float d = wrapDegrees(target - current);
  // From 10 to 350 the wrapped difference is 340, which becomes -20.
  if (d > 180.f) d -= 360.f;
  return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float pingPong(float t, float length) {
  if (length <= 0) return 0;
  float m = std::fmod(t, 2 * length);
  if (m < 0) m += 2 * length;
  return length - std::fabs(m - length);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates exp(-x) with a polynomial, so the decay stays stable for long time steps.
  const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = deltaTime > 0 ? (out - target) / deltaTime : 0;
  }
  return out;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
  return {smoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
          smoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime),
          smoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

bool approximately(float a, float b) {
  // The absolute floor of 1e-5 decides up to magnitude 10; beyond that the relative term takes
  // over.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}

}  // namespace offroad
