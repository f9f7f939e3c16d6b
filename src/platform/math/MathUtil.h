#pragma once
// Scalar helpers with the game's conventions: "moves towards T by the fraction k x frame time" is lerp with
// the fraction clamped to 0..1; "moves towards T at rate r" moves by at most r x frame time.
#include <algorithm>
#include <cmath>

#include "platform/math/Vector.h"

namespace offroad {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.f;
constexpr float kRadToDeg = 180.f / kPi;

constexpr float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
constexpr float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// Interpolation with t clamped to 0..1.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }
/// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDelta);
/// Shortest signed difference target - current in degrees, in (-180, 180].
float deltaAngle(float current, float target);
/// Angle interpolation along the shorter way around, t clamped to 0..1.
float lerpAngle(float a, float b, float t);
/// Wraps degrees into [0, 360).
float wrapDegrees(float deg);
/// Rises from 0 to length and back over every 2 x length of t.
float pingPong(float t, float length);
/// Critically damped spring towards target with smoothing time `smoothTime` (seconds); updates velocity.
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
/// True when a and b are equal within a small relative tolerance.
bool approximately(float a, float b);

}  // namespace offroad
