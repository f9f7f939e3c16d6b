#include "platform/physics/detail/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

TerrainShape::TerrainShape(int resolution, std::vector<float> samples, float maxHeight, float cellX,
                           float cellZ)
    : HeightSamples{std::move(samples)},
      btHeightfieldTerrainShape(resolution, resolution, metres.data(), 0.f, maxHeight, 1, false),
      resolution_(resolution),
      cellX_(cellX),
      cellZ_(cellZ),
      halfHeight_(maxHeight / 2),
      invCellX_(1 / cellX),
      invCellZ_(1 / cellZ),
      half_(static_cast<float>(resolution - 1) / 2) {
  setLocalScaling(btVector3(cellX, 1.f, cellZ));
  setUserIndex(kUserIndex);
}

// Bullet centres the field on its origin: x and z from -half to +half of its extent, heights from
// -maxHeight / 2.
btVector3 TerrainShape::vertex(int x, int z) const {
  const float half = half_;
  return {(static_cast<float>(x) - half) * cellX_,
          metres[static_cast<size_t>(z) * resolution_ + x] - halfHeight_,
          (static_cast<float>(z) - half) * cellZ_};
}

float TerrainShape::highestIn(const btVector3& lo, const btVector3& hi) const {
  const float half = static_cast<float>(resolution_ - 1) / 2;
  const int last = resolution_ - 1;
  // The samples round the cells the rectangle touches.
  const int x0 = std::clamp(static_cast<int>(std::floor(lo.x() * invCellX_ + half)), 0, last);
  const int x1 = std::clamp(static_cast<int>(std::ceil(hi.x() * invCellX_ + half)), 0, last);
  const int z0 = std::clamp(static_cast<int>(std::floor(lo.z() * invCellZ_ + half)), 0, last);
  const int z1 = std::clamp(static_cast<int>(std::ceil(hi.z() * invCellZ_ + half)), 0, last);
  if (x1 - x0 > 8 || z1 - z0 > 8) return std::numeric_limits<float>::infinity();
  float top = -std::numeric_limits<float>::infinity();
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) top = std::max(top, metres[static_cast<size_t>(z) * resolution_ + x]);
  return top - halfHeight_;
}

bool TerrainShape::rayInOneTriangle(const btVector3& from, const btVector3& to, bool& hit, float& t,
                                    btVector3& normal) const {
  // Grid coordinates of both ends (a segment wholly inside one cell's column never leaves the field's height
  // band but where the surface could not be anyway, so it needs no clipping to it).
  const float gx0 = from.x() * invCellX_ + half_, gz0 = from.z() * invCellZ_ + half_;
  const float gx1 = to.x() * invCellX_ + half_, gz1 = to.z() * invCellZ_ + half_;
  const float edge = 2 * half_;
  if (!(gx0 >= 0 && gx0 <= edge && gz0 >= 0 && gz0 <= edge && gx1 >= 0 && gx1 <= edge && gz1 >= 0 &&
        gz1 <= edge))
    return false;
  const int last = resolution_ - 2;
  const int x0 = std::min(static_cast<int>(gx0), last), z0 = std::min(static_cast<int>(gz0), last);
  if (x0 != std::min(static_cast<int>(gx1), last) || z0 != std::min(static_cast<int>(gz1), last))
    return false;
  // Within one cell (a ray down to the ground): when it stays on one side of the cell's diagonal, only that
  // triangle's plane can be crossed.
  const float u0 = gx0 - static_cast<float>(x0), v0 = gz0 - static_cast<float>(z0);
  const float u1 = gx1 - static_cast<float>(x0), v1 = gz1 - static_cast<float>(z0);
  const bool first = u0 + v0 <= 1;
  if (first != (u1 + v1 <= 1)) return false;
  // The cell's corners as vertex() places them.
  const float xLow = (static_cast<float>(x0) - half_) * cellX_,
              xHigh = (static_cast<float>(x0 + 1) - half_) * cellX_;
  const float zLow = (static_cast<float>(z0) - half_) * cellZ_,
              zHigh = (static_cast<float>(z0 + 1) - half_) * cellZ_;
  const float* row = metres.data() + static_cast<size_t>(z0) * resolution_ + x0;
  const btVector3 a =
      first ? btVector3(xLow, row[0] - halfHeight_, zLow) : btVector3(xHigh, row[1] - halfHeight_, zLow);
  const btVector3 b(xLow, row[resolution_] - halfHeight_, zHigh);
  const btVector3 c = first ? btVector3(xHigh, row[1] - halfHeight_, zLow)
                            : btVector3(xHigh, row[resolution_ + 1] - halfHeight_, zHigh);
  const btVector3 d = to - from;
  const btVector3 n = (b - a).cross(c - a);
  const float along = n.dot(d);
  hit = false;
  if (std::fabs(along) < 1e-12f) return true;
  const float crossing = n.dot(a - from) / along;
  if (crossing < 0 || crossing > 1) return true;
  hit = true;
  t = crossing;
  normal = n.normalized();
  return true;
}

bool TerrainShape::rayTest(const btVector3& from, const btVector3& to, bool& handled, float& t,
                           btVector3& normal) const {
  handled = true;
  bool hit = false;
  if (rayInOneTriangle(from, to, hit, t, normal)) return hit;
  const btVector3 d = to - from;
  const float half = half_;
  const float invX = invCellX_, invZ = invCellZ_;
  // Clip the segment to the field's height band (a small margin keeps surfaces on its faces).
  float enter = 0, leave = 1;
  const float lowY = -halfHeight_ - 1e-3f, highY = halfHeight_ + 1e-3f;
  if (std::fabs(d.y()) < 1e-12f) {
    if (from.y() < lowY || from.y() > highY) return false;
  } else {
    const float inv = 1 / d.y();
    float a = (lowY - from.y()) * inv, b = (highY - from.y()) * inv;
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return false;
  }
  const int last = resolution_ - 2;
  // Clip to the field's sides too, then every cell the segment's box touches.
  {
    const btVector3 lo(-half * cellX_, lowY, -half * cellZ_), hi(half * cellX_, highY, half * cellZ_);
    for (int i = 0; i < 3; i += 2) {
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
  }
  const btVector3 q0 = from + d * enter, q1 = from + d * leave;
  auto cell = [&](float v, float inv) { return v * inv + half; };
  const int x0 =
      std::clamp(static_cast<int>(std::floor(std::min(cell(q0.x(), invX), cell(q1.x(), invX)))), 0, last);
  const int x1 =
      std::clamp(static_cast<int>(std::floor(std::max(cell(q0.x(), invX), cell(q1.x(), invX)))), 0, last);
  const int z0 =
      std::clamp(static_cast<int>(std::floor(std::min(cell(q0.z(), invZ), cell(q1.z(), invZ)))), 0, last);
  const int z1 =
      std::clamp(static_cast<int>(std::floor(std::max(cell(q0.z(), invZ), cell(q1.z(), invZ)))), 0, last);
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
