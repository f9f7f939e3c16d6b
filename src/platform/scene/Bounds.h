#pragma once
// An axis-aligned box: a mesh's extent in its own space, or a world-space extent for culling.
#include <algorithm>

#include "platform/math/Vector.h"

namespace offroad {

struct Bounds {
  Vec3 center;
  /// Half the size along each axis; never negative.
  Vec3 extents;

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  Vec3 size() const { return extents * 2; }
  static Bounds fromMinMax(const Vec3& lo, const Vec3& hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }
  bool contains(const Vec3& p) const {
    const Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  /// Grows the box to take in `p`.
  void encapsulate(const Vec3& p) {
    const Vec3 lo = min(), hi = max();
    *this = fromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
  }
  bool operator==(const Bounds&) const = default;
};

}  // namespace offroad
