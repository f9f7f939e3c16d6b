/*
 * Holds a transform as sixteen floats that start as the identity, with element access by row and
 * column so that callers need not know the storage order.
 */
#pragma once
// Column-major 4x4 matrix, as OpenGL expects it.
#include "platform/math/Quaternion.h"

namespace offroad {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 identity() { return {}; }
  static Mat4 zero();
  static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
  static Mat4 perspective(float fovYDeg, float aspect, float nearZ, float farZ);
  static Mat4 lookAt(const Vec3& eye, const Vec3& center, const Vec3& up);
  static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);

  // Translation is column 3, so at(1, 3) is m[13]. Indices are not checked and must be 0..3.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  Mat4 operator*(const Mat4& o) const;
  Vec3 multiplyPoint(const Vec3& p) const;
  /// Rotation and scale part only, no translation.
  Vec3 multiplyVector(const Vec3& v) const;
  Vec4 operator*(const Vec4& v) const;
  Mat4 inverse() const;
  bool isZero() const;
};

}  // namespace offroad
