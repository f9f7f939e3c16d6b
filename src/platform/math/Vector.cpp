/*
 * Both overloads take the arccosine of the normalised dot product.
 */
#include "platform/math/Vector.h"

#include "platform/math/MathUtil.h"

namespace offroad {

float angleBetween(const Vec3& a, const Vec3& b) {
  const float denom = std::sqrt(a.sqrLength() * b.sqrLength());
  if (denom < 1e-12f) return 0;
  // Rounding can push the ratio just past 1, where acos would return NaN.
  return std::acos(clampf(dot(a, b) / denom, -1, 1)) * kRadToDeg;
}

float angleBetween(Vec2 a, Vec2 b) { return angleBetween(Vec3{a.x, a.y, 0}, Vec3{b.x, b.y, 0}); }

}  // namespace offroad
