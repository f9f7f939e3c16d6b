#include "platform/physics/detail/TerrainShape.h"

#include <algorithm>
#include <cmath>

namespace offroad {

namespace {

/// Segments crossing more cells than this are left to Bullet's walk of the field.
constexpr int kMostCells = 64;

// Two-sided ray against the triangle a, b, c: fraction along d from o.
bool rayTriangle(const btVector3& o, const btVector3& d, const btVector3& a, const btVector3& b,
                 const btVector3& c, float& t, btVector3& normal) {
  const btVector3 e1 = b - a, e2 = c - a;
  const btVector3 p = d.cross(e2);
  const float det = e1.dot(p);
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1 / det;
  const btVector3 s = o - a;
  const float u = s.dot(p) * inv;
  if (u < -1e-6f || u > 1 + 1e-6f) return false;
  const btVector3 q = s.cross(e1);
  const float v = d.dot(q) * inv;
  if (v < -1e-6f || u + v > 1 + 1e-6f) return false;
  const float hit = e2.dot(q) * inv;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  normal = e1.cross(e2).normalized();
  return true;
}

}  // namespace

TerrainShape::TerrainShape(int resolution, std::vector<float> samples, float maxHeight, float cellX, float cellZ)
    : HeightSamples{std::move(samples)},
      btHeightfieldTerrainShape(resolution, resolution, metres.data(), 0.f, maxHeight, 1, false),
      resolution_(resolution),
      cellX_(cellX),
      cellZ_(cellZ),
      halfHeight_(maxHeight / 2) {
  setLocalScaling(btVector3(cellX, 1.f, cellZ));
  setUserIndex(kUserIndex);
}

// Bullet centres the field on its origin: x and z from -half to +half of its extent, heights from
// -maxHeight / 2.
btVector3 TerrainShape::vertex(int x, int z) const {
  const float half = static_cast<float>(resolution_ - 1) / 2;
  return {(static_cast<float>(x) - half) * cellX_, metres[static_cast<size_t>(z) * resolution_ + x] - halfHeight_,
          (static_cast<float>(z) - half) * cellZ_};
}

bool TerrainShape::rayTest(const btVector3& from, const btVector3& to, bool& handled, float& t,
                           btVector3& normal) const {
  handled = true;
  const btVector3 d = to - from;
  // Clip the segment to the field's box (a small margin keeps surfaces on the box's faces).
  const float half = static_cast<float>(resolution_ - 1) / 2;
  const btVector3 lo(-half * cellX_, -halfHeight_ - 1e-3f, -half * cellZ_), hi(half * cellX_, halfHeight_ + 1e-3f, half * cellZ_);
  float enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) {
      if (from[i] < lo[i] || from[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - from[i]) / d[i], b = (hi[i] - from[i]) / d[i];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  const btVector3 p0 = from + d * enter, p1 = from + d * leave;
  auto cell = [&](float v, float size) { return v / size + half; };
  const int last = resolution_ - 2;
  const int x0 = std::clamp(static_cast<int>(std::floor(std::min(cell(p0.x(), cellX_), cell(p1.x(), cellX_)))), 0, last);
  const int x1 = std::clamp(static_cast<int>(std::floor(std::max(cell(p0.x(), cellX_), cell(p1.x(), cellX_)))), 0, last);
  const int z0 = std::clamp(static_cast<int>(std::floor(std::min(cell(p0.z(), cellZ_), cell(p1.z(), cellZ_)))), 0, last);
  const int z1 = std::clamp(static_cast<int>(std::floor(std::max(cell(p0.z(), cellZ_), cell(p1.z(), cellZ_)))), 0, last);
  if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMostCells) {
    handled = false;
    return false;
  }
  bool found = false;
  float best = 2;
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // Bullet splits each cell along the diagonal from (x + 1, z) to (x, z + 1).
      const btVector3 a = vertex(x, z), b = vertex(x, z + 1), c = vertex(x + 1, z), e = vertex(x + 1, z + 1);
      float hit;
      btVector3 n;
      if (rayTriangle(from, d, a, b, c, hit, n) && hit < best) {
        best = hit;
        normal = n;
        found = true;
      }
      if (rayTriangle(from, d, c, b, e, hit, n) && hit < best) {
        best = hit;
        normal = n;
        found = true;
      }
    }
  if (found) t = best;
  return found;
}

}  // namespace offroad
