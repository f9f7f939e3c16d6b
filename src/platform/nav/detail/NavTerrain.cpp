/*
 * Turns a grid of height samples directly into Recast spans and answers surface height queries on
 * the same grid. The constructor works out the sample spacing and the height range once. rasterize
 * calls surfaceAt for the corners of the tile's cells, widens each cell's range with the samples
 * that fall inside it, and hands the resulting span to Recast.
 */
#include "platform/nav/detail/NavTerrain.h"

#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/Terrain.h"

namespace offroad {

// The samples span one gap fewer than their number: 5 samples over 100 m lie 25 m apart. The
// resolution must be at least 2, or the divisor is zero.
NavTerrain::NavTerrain(const TerrainData& data, const Vec3& corner)
    : data_(&data),
      corner_(corner),
      dx_(data.size.x / static_cast<float>(data.heightmapResolution - 1)),
      dz_(data.size.z / static_cast<float>(data.heightmapResolution - 1)),
      sizeY_(data.size.y),
      n_(data.heightmapResolution) {
  float lo = 1e30f, hi = -1e30f;
  for (float h : data.heights) {
    lo = std::min(lo, h);
    hi = std::max(hi, h);
  }
  lowest_ = corner.y + lo * sizeY_;
  highest_ = corner.y + hi * sizeY_;
}

// On the triangles the physics stands on: each cell split from its (x + 1, z) corner to its (x, z + 1) corner.
float NavTerrain::surfaceAt(float wx, float wz) const {
  const float gx = std::clamp((wx - minX()) / dx_, 0.f, static_cast<float>(n_ - 1));
  const float gz = std::clamp((wz - minZ()) / dz_, 0.f, static_cast<float>(n_ - 1));
  // Stopping at n_ - 2 keeps x + 1 and z + 1 on the grid: with 5 samples the far edge has gx = 4,
  // which becomes x = 3 and u = 1.
  const int x = std::min(static_cast<int>(gx), n_ - 2), z = std::min(static_cast<int>(gz), n_ - 2);
  const float u = gx - static_cast<float>(x), v = gz - static_cast<float>(z);
  const float h00 = data_->height(x, z), h10 = data_->height(x + 1, z), h01 = data_->height(x, z + 1),
              h11 = data_->height(x + 1, z + 1);
  // Each half starts from its own right-angle corner. On the diagonal, where u + v = 1, both give
  // u * h10 + (1 - u) * h01, so the surface has no step there.
  const float h = u + v <= 1 ? h00 + u * (h10 - h00) + v * (h01 - h00)
                             : h11 + (1 - u) * (h01 - h11) + (1 - v) * (h10 - h11);
  return corner_.y + h * sizeY_;
}

bool NavTerrain::rasterize(rcContext& ctx, const rcConfig& cfg, rcHeightfield& hf) const {
  const float minUp = std::cos(cfg.walkableSlopeAngle * 3.14159265f / 180.0f);
  // The cells over the terrain.
  const int cx0 = std::max(0, static_cast<int>(std::floor((minX() - cfg.bmin[0]) / cfg.cs)));
  const int cz0 = std::max(0, static_cast<int>(std::floor((minZ() - cfg.bmin[2]) / cfg.cs)));
  const int cx1 = std::min(hf.width, static_cast<int>(std::ceil((maxX() - cfg.bmin[0]) / cfg.cs)));
  const int cz1 = std::min(hf.height, static_cast<int>(std::ceil((maxZ() - cfg.bmin[2]) / cfg.cs)));
  // A tile that misses the terrain is no failure; false is kept for a failing rcAddSpan.
  if (cx0 >= cx1 || cz0 >= cz1) return true;
  // Surface heights at the cells' corners (clamped onto the terrain), each worked out once.
  const int w = cx1 - cx0 + 1;
  std::vector<float> corner(static_cast<size_t>(w) * static_cast<size_t>(cz1 - cz0 + 1));
  for (int z = cz0; z <= cz1; ++z)
    for (int x = cx0; x <= cx1; ++x) {
      const float wx = std::clamp(cfg.bmin[0] + static_cast<float>(x) * cfg.cs, minX(), maxX());
      const float wz = std::clamp(cfg.bmin[2] + static_cast<float>(z) * cfg.cs, minZ(), maxZ());
      corner[static_cast<size_t>((z - cz0) * w + (x - cx0))] = surfaceAt(wx, wz);
    }
  const float* heights = data_->heights.data();
  const float invDx = 1 / dx_, invDz = 1 / dz_;
  for (int cz = cz0; cz < cz1; ++cz) {
    const float z0 = std::max(cfg.bmin[2] + static_cast<float>(cz) * cfg.cs, minZ());
    const float z1 = std::min(z0 + cfg.cs, maxZ());
    // Rounding up here and down for the last index keeps to samples within the cell: with 1 m
    // spacing, 3.5 to 5.5 m holds samples 4 and 5, while 3.25 to 3.5 m gives first 4 and last 3,
    // so the loop does not run.
    const int sz0 = std::max(0, static_cast<int>(std::ceil((z0 - minZ()) * invDz)));
    const int sz1 = std::min(n_ - 1, static_cast<int>((z1 - minZ()) * invDz));
    for (int cx = cx0; cx < cx1; ++cx) {
      const size_t k = static_cast<size_t>((cz - cz0) * w + (cx - cx0));
      const float h00 = corner[k], h10 = corner[k + 1], h01 = corner[k + static_cast<size_t>(w)],
                  h11 = corner[k + static_cast<size_t>(w) + 1];
      float lo = std::min({h00, h10, h01, h11}), hi = std::max({h00, h10, h01, h11});
      const float x0 = std::max(cfg.bmin[0] + static_cast<float>(cx) * cfg.cs, minX());
      const float x1 = std::min(x0 + cfg.cs, maxX());
      const int sx0 = std::max(0, static_cast<int>(std::ceil((x0 - minX()) * invDx)));
      const int sx1 = std::min(n_ - 1, static_cast<int>((x1 - minX()) * invDx));
      // Samples inside the cell (a cell coarser than the terrain's spacing holds some).
      for (int sz = sz0; sz <= sz1; ++sz)
        for (int sx = sx0; sx <= sx1; ++sx) {
          const float y = corner_.y + heights[static_cast<size_t>(sz) * static_cast<size_t>(n_) + static_cast<size_t>(sx)] * sizeY_;
          lo = std::min(lo, y);
          hi = std::max(hi, y);
        }
      // The cell's slope from its corners.
      const float gx = (h10 - h00 + h11 - h01) / (2 * cfg.cs), gz = (h01 - h00 + h11 - h10) / (2 * cfg.cs);
      // Upward part of the surface's unit normal, compared below with the cosine of the slope
      // limit. A rise of 1 m per metre gives 0.707, less than cos 40° = 0.766, so at that limit
      // the cell is unwalkable.
      const float upY = 1 / std::sqrt(1 + gx * gx + gz * gz);
      const float bottom = (lo - cfg.bmin[1]) / cfg.ch, top = (hi - cfg.bmin[1]) / cfg.ch;
      if (top < 0 || bottom > static_cast<float>(RC_SPAN_MAX_HEIGHT)) continue;
      // Rounds outward to whole height cells, at least one thick: 5.25 to 6.5 becomes 5 to 7, and
      // flat ground at exactly 5 becomes 5 to 6.
      const auto smin = static_cast<unsigned short>(
          std::clamp(std::floor(bottom), 0.f, static_cast<float>(RC_SPAN_MAX_HEIGHT - 1)));
      const auto smax = static_cast<unsigned short>(
          std::clamp(std::ceil(top), static_cast<float>(smin) + 1, static_cast<float>(RC_SPAN_MAX_HEIGHT)));
      const unsigned char area = upY >= minUp ? RC_WALKABLE_AREA : RC_NULL_AREA;
      if (!rcAddSpan(&ctx, hf, cx, cz, smin, smax, area, cfg.walkableClimb)) return false;
    }
  }
  return true;
}

}  // namespace offroad
