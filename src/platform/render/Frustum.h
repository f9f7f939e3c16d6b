#pragma once
// A view volume as six planes (a x + b y + c z + d >= 0 inside), from any view-projection matrix (a camera,
// the sun's shadow box), for skipping what lies outside it.
#include <cmath>

#include "platform/math/Matrix4.h"

namespace offroad {

struct Frustum {
  Vec4 planes[6];

  explicit Frustum(const Mat4& viewProjection) {
    const Mat4& m = viewProjection;
    auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Vec4 a, Vec4 b, float s) { return Vec4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s}; };
    planes[0] = add(r3, r0, 1);
    planes[1] = add(r3, r0, -1);
    planes[2] = add(r3, r1, 1);
    planes[3] = add(r3, r1, -1);
    planes[4] = add(r3, r2, 1);
    planes[5] = add(r3, r2, -1);
    for (Vec4& p : planes) {
      const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
      if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
    }
  }
  /// False only when the sphere lies wholly outside one of the planes.
  bool seesSphere(const Vec3& c, float radius) const {
    for (const Vec4& p : planes)
      if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
  }
};

}  // namespace offroad
