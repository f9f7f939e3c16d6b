/*
 * Creates rotations from axes, angles and directions, converts them back to Euler angles, and
 * blends or compares them. Products apply the right-hand rotation first, and the Euler conversion
 * relies on the same y, x, z product order in both directions. A quaternion and its negation are
 * the same rotation, which the blending and the angle measurement both take into account.
 */
#include "platform/math/Quaternion.h"

#include "platform/math/MathUtil.h"

namespace offroad {

Quat Quat::angleAxis(float degrees, const Vec3& axis) {
  const Vec3 n = axis.normalized();
  const float half = degrees * kDegToRad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y, about the fixed axes: q = qy * qx * qz.
  return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
  const float l = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to have a direction, so it counts as no rotation.
  if (l < 1e-12f) return identity();
  return {x / l, y / l, z / l, w / l};
}

bool Quat::isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

Vec3 Quat::eulerAngles() const {
  const Quat q = normalized();
  // Rotation matrix entries of R = Ry * Rx * Rz.
  const float r02 = 2 * (q.x * q.z + q.w * q.y);
  const float r12 = 2 * (q.y * q.z - q.w * q.x);
  const float r22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  const float r10 = 2 * (q.x * q.y + q.w * q.z);
  const float r11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  const float r00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float r20 = 2 * (q.x * q.z - q.w * q.y);
  // r12 is minus the sine of the x angle; clamping stops rounding from pushing asin out of its
  // domain.
  const float sx = clampf(-r12, -1, 1);
  float ex, ey, ez;
  ex = std::asin(sx);
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(r02, r22);
    ez = std::atan2(r10, r11);
  } else {
    // With x close to 90 or -90 degrees, y and z turn about the same axis and only their
    // combination is defined. All of it goes to y, and z is 0.
    ey = std::atan2(-r20, r00);
    ez = 0;
  }
  // Angles come back in [0, 360), so -30 reads as 330.
  return {wrapDegrees(ex * kRadToDeg), wrapDegrees(ey * kRadToDeg), wrapDegrees(ez * kRadToDeg)};
}

Quat Quat::lookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 f = forward.normalized();
  if (f.sqrLength() < 1e-12f) return identity();
  Vec3 r = cross(up, f).normalized();
  // up is parallel to the view direction, so world forward stands in for it; if that is parallel
  // too, the right axis is perpendicular to f.
  if (r.sqrLength() < 1e-12f) r = cross(Vec3::forward(), f).normalized();
  if (r.sqrLength() < 1e-12f) r = Vec3::right();
  const Vec3 u = cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float m00 = r.x, m01 = u.x, m02 = f.x;
  const float m10 = r.y, m11 = u.y, m12 = f.y;
  const float m20 = r.z, m21 = u.z, m22 = f.z;
  const float trace = m00 + m11 + m22;
  Quat q;
  // Each branch divides by four times a component known to be large enough, avoiding a division
  // near zero. A half turn about y has diagonal -1, 1, -1 and takes the third branch: s = 4, y =
  // 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}

Quat Quat::fromToRotation(const Vec3& from, const Vec3& to) {
  const Vec3 a = from.normalized(), b = to.normalized();
  const float d = dot(a, b);
  if (d > 0.999999f) return identity();
  // For opposite directions the cross product vanishes, so any perpendicular axis serves for the
  // half turn; up replaces right when a lies along x.
  if (d < -0.999999f) {
    Vec3 axis = cross(Vec3::right(), a);
    if (axis.sqrLength() < 1e-6f) axis = cross(Vec3::up(), a);
    return angleAxis(180, axis);
  }
  const Vec3 c = cross(a, b);
  // Normalizing (cross, 1 + cos) halves the angle without trigonometry: at 90 degrees, length 1
  // and w = 1 both become 0.707.
  return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat Quat::slerp(const Quat& a, const Quat& b0, float t) {
  t = clamp01(t);
  Quat b = b0;
  float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // Negating b keeps its rotation but takes the shorter way round.
  if (cosom < 0) {
    cosom = -cosom;
    b = {-b.x, -b.y, -b.z, -b.w};
  }
  float k0, k1;
  // For nearly equal rotations sin(omega) approaches zero, so plain linear weights are used and
  // the final normalization restores unit length.
  if (cosom > 0.9995f) {
    k0 = 1 - t;
    k1 = t;
  } else {
    const float omega = std::acos(cosom);
    const float so = std::sin(omega);
    k0 = std::sin((1 - t) * omega) / so;
    k1 = std::sin(t * omega) / so;
  }
  return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}.normalized();
}

float angleBetween(const Quat& a, const Quat& b) {
  // The absolute value makes q and -q measure as 0 degrees apart; both inputs are expected to have
  // unit length.
  const float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2 * std::acos(clampf(d, 0, 1)) * kRadToDeg;
}

}  // namespace offroad
