/*
 * Builds and combines 4x4 transforms for column vectors, so in a product the right-hand matrix
 * acts first. The view matrix is the inverse of a camera pose made from a position and a rotation.
 * Inversion reports failure by returning the all-zero matrix, which isZero() detects.
 */
#include "platform/math/Matrix4.h"

#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {

Mat4 Mat4::zero() {
  Mat4 r;
  for (float& v : r.m) v = 0;
  return r;
}

Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) {
  Mat4 r;
  // Each column is where a scaled unit axis ends up after rotation, so scale acts before rotation,
  // and translation comes last.
  const Vec3 cx = q * Vec3{s.x, 0, 0}, cy = q * Vec3{0, s.y, 0}, cz = q * Vec3{0, 0, s.z};
  r.m[0] = cx.x; r.m[1] = cx.y; r.m[2] = cx.z; r.m[3] = 0;
  r.m[4] = cy.x; r.m[5] = cy.y; r.m[6] = cy.z; r.m[7] = 0;
  r.m[8] = cz.x; r.m[9] = cz.y; r.m[10] = cz.z; r.m[11] = 0;
  r.m[12] = t.x; r.m[13] = t.y; r.m[14] = t.z; r.m[15] = 1;
  return r;
}

Mat4 Mat4::perspective(float fovYDeg, float aspect, float n, float f) {
  // Looks down +z (the game's forward) and maps to OpenGL clip space.
  Mat4 r = zero();
  // A 90 degree vertical field of view gives a factor of 1.
  const float t = 1.f / std::tan(fovYDeg * kDegToRad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // With n = 1 and f = 3 these two entries are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
  // 3 / 3 = 1. n and f must differ.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  // Copies z into w, so the later division by w shrinks distant things.
  r.at(3, 2) = 1;
  return r;
}

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& center, const Vec3& up) {
  const Quat q = Quat::lookRotation(center - eye, up);
  return trs(eye, q, Vec3::one()).inverse();
}

Mat4 Mat4::ortho(float l, float r, float b, float t, float n, float f) {
  // Starts as the identity, whose bottom row keeps w at 1. For l = 0 and r = 800, x = 0 lands on
  // -1 and x = 800 on 1.
  Mat4 o;
  o.at(0, 0) = 2 / (r - l);
  o.at(1, 1) = 2 / (t - b);
  o.at(2, 2) = -2 / (f - n);
  o.at(0, 3) = -(r + l) / (r - l);
  o.at(1, 3) = -(t + b) / (t - b);
  o.at(2, 3) = -(f + n) / (f - n);
  return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r = zero();
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vec3 Mat4::multiplyPoint(const Vec3& p) const {
  const Vec4 v = *this * Vec4{p.x, p.y, p.z, 1};
  // When w is almost zero the coordinates are returned undivided instead of becoming infinite.
  const float w = std::fabs(v.w) > 1e-12f ? v.w : 1.f;
  return {v.x / w, v.y / w, v.z / w};
}

Vec3 Mat4::multiplyVector(const Vec3& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Vec4 Mat4::operator*(const Vec4& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Mat4 Mat4::inverse() const {
  // Gauss-Jordan elimination with partial pivoting.
  float a[4][8];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      a[r][c] = at(r, c);
      a[r][c + 4] = r == c ? 1.f : 0.f;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    // Taking the largest entry in the column limits rounding error and handles a zero on the
    // diagonal.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // No usable pivot means the matrix is singular.
    if (std::fabs(a[pivot][c]) < 1e-12f) return zero();
    if (pivot != c)
      for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
    const float inv = 1.f / a[c][c];
    for (int k = 0; k < 8; ++k) a[c][k] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      // Saved first because the loop overwrites a[r][c] when k reaches c.
      const float f = a[r][c];
      for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
    }
  }
  Mat4 out;
  // The left half is now the identity, and the right half holds the inverse.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
  return out;
}

bool Mat4::isZero() const {
  for (float v : m)
    if (v != 0) return false;
  return true;
}

}  // namespace offroad
