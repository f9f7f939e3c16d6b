/*
 * Stores placements and tints in parallel arrays and groups their indices into ground cells with
 * bounding spheres. add and clear just change the arrays and bump version_; cells() regroups when
 * that version or the first level's mesh differs from what its cache was built for.
 */
#include "platform/scene/MeshInstances.h"

#include <cmath>
#include <map>
#include <utility>

namespace offroad {

void MeshInstances::add(const Mat4& placement, const Color& tint) {
  placements_.push_back(placement);
  tints_.push_back(tint);
  ++version_;
}

void MeshInstances::clear() {
  placements_.clear();
  tints_.clear();
  ++version_;
}

const std::vector<MeshInstances::Cell>& MeshInstances::cells() const {
  const Mesh* mesh = levels.empty() ? nullptr : levels.front().mesh.get();
  if (cellsVersion_ == version_ && cellsMesh_ == mesh) return cells_;
  cellsVersion_ = version_;
  cellsMesh_ = mesh;
  cells_.clear();
  std::map<std::pair<int, int>, std::vector<int>> grid;
  for (int i = 0; i < count(); ++i) {
    const Vec3 p = placements_[i].multiplyPoint({});
    // floor, unlike a plain cast, keeps the cells around zero apart: x = -10 falls in cell -1, x =
    // 10 in cell 0.
    grid[{static_cast<int>(std::floor(p.x / kCellSize)), static_cast<int>(std::floor(p.z / kCellSize))}].push_back(i);
  }
  const Bounds local = mesh ? mesh->bounds() : Bounds{};
  for (auto& [key, members] : grid) {
    // Each copy as a sphere around its placed bounds; the cell's sphere holds them all.
    std::vector<std::pair<Vec3, float>> spheres;
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (const int i : members) {
      const Mat4& m = placements_[i];
      const Vec3 c = m.multiplyPoint(local.center);
      // The three placed half-sides added up reach at least as far as any corner, however the copy
      // is turned or scaled.
      const float r = m.multiplyVector({local.extents.x, 0, 0}).length() +
                      m.multiplyVector({0, local.extents.y, 0}).length() +
                      m.multiplyVector({0, 0, local.extents.z}).length();
      spheres.emplace_back(c, r);
      lo = {std::min(lo.x, c.x - r), std::min(lo.y, c.y - r), std::min(lo.z, c.z - r)};
      hi = {std::max(hi.x, c.x + r), std::max(hi.y, c.y + r), std::max(hi.z, c.z + r)};
    }
    Cell cell;
    cell.centre = (lo + hi) * 0.5f;
    // Measured from the middle of the box around all spheres, so the radius covers the farthest
    // copy whole.
    for (const auto& [c, r] : spheres) cell.radius = std::max(cell.radius, distance(c, cell.centre) + r);
    cell.members = std::move(members);
    cells_.push_back(std::move(cell));
  }
  return cells_;
}

}  // namespace offroad
