#pragma once
// Rotations. Euler angles (x, y, z) in degrees turn by z about z, then x about x, then y about y;
// reported Euler angles lie in [0, 360).
#include "platform/math/Vector.h"

namespace offroad {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat identity() { return {0, 0, 0, 1}; }
  /// Turn of `degrees` about `axis` (need not be unit length).
  static Quat angleAxis(float degrees, const Vec3& axis);
  static Quat euler(float xDeg, float yDeg, float zDeg);
  static Quat euler(const Vec3& deg) { return euler(deg.x, deg.y, deg.z); }
  /// Rotation whose forward (z) looks along `forward`, with up as close to `up` as possible.
  static Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3::up());
  /// Shortest rotation turning direction `from` into direction `to`.
  static Quat fromToRotation(const Vec3& from, const Vec3& to);
  static Quat slerp(const Quat& a, const Quat& b, float t);

  // Inline: every transform, wheel and camera turns vectors with these many times a frame.
  Quat operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vec3 operator*(const Vec3& v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.f;
    return v + t * w + cross(u, t);
  }
  Quat inverse() const { return {-x, -y, -z, w}; }
  Quat normalized() const;
  /// Euler angles in degrees, each in [0, 360).
  Vec3 eulerAngles() const;
  bool isFinite() const;
  bool operator==(const Quat&) const = default;
};

/// Angle between two rotations, degrees.
float angleBetween(const Quat& a, const Quat& b);

}  // namespace offroad
