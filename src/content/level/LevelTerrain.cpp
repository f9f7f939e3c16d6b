#include "content/level/LevelTerrain.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <span>

#include "content/level/CourseSpline.h"
#include "content/level/LevelDescription.h"
#include "content/level/RoadProfile.h"
#include "platform/math/MathUtil.h"
#include "platform/math/Noise.h"

namespace offroad {

namespace {

// How the road sits in the land: flat a little past its edges, then banks that blend into the ground.
constexpr float kShoulder = 2.5f;   // metres beyond the road's edge kept at road height
constexpr float kBank = 16;         // metres over which the ground blends back to its natural height
constexpr float kRoadSink = 0.12f;  // the ground under the road lies this far below the road surface
constexpr float kVerge = 4;         // metres of dirt beside the road

float smoothstep(float t) {
  t = clamp01(t);
  return t * t * (3 - 2 * t);
}

/// std::hypot's value for finite metres, without its call (glibc works it out exactly so, in double); the
/// road's banks are blended from it for tens of thousands of samples at every level load.
float groundDistance(float dx, float dz) {
  return static_cast<float>(std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dz) * dz));
}

// For every height sample: the nearest course distance within reach, and how far away it is.
struct CourseNearness {
  std::vector<float> across;  // metres from the centre line; +inf when out of reach
  std::vector<float> along;   // course distance of the nearest point
};

CourseNearness nearness(const CourseSpline& course, const Vec3& corner, float spacingX, float spacingZ, int n,
                         float reach) {
  CourseNearness m;
  m.across.assign(static_cast<size_t>(n) * n, std::numeric_limits<float>::infinity());
  m.along.assign(m.across.size(), 0);
  const auto& samples = course.samples();
  const auto& distances = course.sampleDistances();
  const int cellsX = static_cast<int>(std::ceil(reach / spacingX));
  const int cellsZ = static_cast<int>(std::ceil(reach / spacingZ));
  for (size_t i = 0; i < samples.size(); ++i) {
    const Vec2 p = samples[i];
    const int cx = static_cast<int>(std::lround((p.x - corner.x) / spacingX));
    const int cz = static_cast<int>(std::lround((p.y - corner.z) / spacingZ));
    for (int z = std::max(0, cz - cellsZ); z <= std::min(n - 1, cz + cellsZ); ++z)
      for (int x = std::max(0, cx - cellsX); x <= std::min(n - 1, cx + cellsX); ++x) {
        const float wx = corner.x + static_cast<float>(x) * spacingX;
        const float wz = corner.z + static_cast<float>(z) * spacingZ;
        const float d = groundDistance(wx - p.x, wz - p.y);
        const size_t k = static_cast<size_t>(z) * n + x;
        if (d < m.across[k]) {
          m.across[k] = d;
          m.along[k] = distances[i];
        }
      }
  }
  return m;
}

// A hollow under an item (water, a bridge's ravine): how far the ground at world (x, z) sinks, metres.
struct Hollow {
  Vec2 centre;
  Vec2 along;     // unit, the course's direction at the item
  float halfLength = 0, halfWidth = 0, depth = 0, floor = 0;  // floor: world height of the hollow's bottom
  bool isRavine = false;  // a bridge's: the road bed does not fill it
};

float hollowBlend(const Hollow& h, float x, float z) {
  const Vec2 d{x - h.centre.x, z - h.centre.y};
  const float u = std::fabs(d.x * h.along.x + d.y * h.along.y);
  const float v = std::fabs(d.x * h.along.y - d.y * h.along.x);
  const float edge = 6;
  const float su = 1 - smoothstep((u - h.halfLength) / edge), sv = 1 - smoothstep((v - h.halfWidth) / edge);
  return su * sv;
}

std::vector<Hollow> hollows(const LevelDescription& level, const CourseSpline& course, const RoadProfile& road,
                            bool withBridges) {
  std::vector<Hollow> out;
  for (const LevelItem& item : level.items) {
    Hollow h;
    if (item.type == "water") {
      // A little wider than the pond, so its rim sits on the hollow's slope.
      h.halfLength = h.halfWidth = item.settings.value("radius", 8.f) + 1;
      h.depth = item.settings.value("depth", 1.5f);
      h.centre = course.place(item.at, item.offset);
      h.floor = LevelTerrain::waterLevel(level, course, road, item) - h.depth;
    } else if (item.type == "bridge" && withBridges) {
      h.halfLength = item.settings.value("length", 24.f) / 2 - 3;
      h.halfWidth = level.course.width / 2 + kShoulder + kBank;
      h.depth = item.settings.value("depth", 8.f);
      h.centre = course.place(item.at, 0);
      h.isRavine = true;
      h.floor = road.height(item.at) - h.depth;
    } else {
      continue;
    }
    h.along = course.direction(item.at);
    out.push_back(h);
  }
  return out;
}

}  // namespace

float LevelTerrain::waterLevel(const LevelDescription& level, const CourseSpline& course, const RoadProfile& road,
                               const LevelItem& water) {
  const Vec2 c = course.place(water.at, water.offset);
  return std::min(road.height(water.at), naturalHeight(level.terrain, c.x, c.y)) - 0.4f;
}

TerrainLayer LevelTerrain::groundLayer(const std::string& ground) {
  if (ground == "sand") return kLayerSand;
  if (ground == "dirt") return kLayerDirt;
  return kLayerGrass;
}

float LevelTerrain::naturalHeight(const TerrainShape& s, float x, float z) {
  float h = 0;
  if (s.hillHeight > 0 && s.hillScale > 0)
    h += s.hillHeight * Noise::fractal(x / s.hillScale, z / s.hillScale, s.seed, 4);
  if (s.ridgeHeight > 0 && s.ridgeScale > 0)
    h += s.ridgeHeight * Noise::ridge(x / s.ridgeScale, z / s.ridgeScale, s.seed + 1, 3);
  if (s.valleyDepth > 0 && s.valleyScale > 0)
    h -= s.valleyDepth * smoothstep(Noise::perlin(x / s.valleyScale, z / s.valleyScale, s.seed + 2) * 2);
  const float edge = std::min({x + s.size.x / 2, s.size.x / 2 - x, z + s.size.y / 2, s.size.y / 2 - z});
  if (s.edgeWidth > 0 && edge < s.edgeWidth) h += s.edgeHeight * smoothstep(1 - edge / s.edgeWidth);
  return h;
}

// naturalHeight's steps in the same order, a row at a time.

void LevelTerrain::naturalHeightRow(const TerrainShape& s, std::span<const float> xs, float z, std::span<float> out) {
  assert(out.size() >= xs.size());
  constexpr size_t kChunk = 256;
  for (size_t at = 0; at < xs.size(); at += kChunk) {
    const size_t count = std::min(kChunk, xs.size() - at);
    const float* const x = xs.data() + at;
    float* const h = out.data() + at;
    float scaled[kChunk], layer[kChunk];
    std::fill(h, h + count, 0.f);
    if (s.hillHeight > 0 && s.hillScale > 0) {
      for (size_t i = 0; i < count; ++i) scaled[i] = x[i] / s.hillScale;
      Noise::fractalRow({scaled, count}, z / s.hillScale, s.seed, 4, layer);
      for (size_t i = 0; i < count; ++i) h[i] += s.hillHeight * layer[i];
    }
    if (s.ridgeHeight > 0 && s.ridgeScale > 0) {
      for (size_t i = 0; i < count; ++i) scaled[i] = x[i] / s.ridgeScale;
      Noise::ridgeRow({scaled, count}, z / s.ridgeScale, s.seed + 1, 3, layer);
      for (size_t i = 0; i < count; ++i) h[i] += s.ridgeHeight * layer[i];
    }
    if (s.valleyDepth > 0 && s.valleyScale > 0) {
      for (size_t i = 0; i < count; ++i) scaled[i] = x[i] / s.valleyScale;
      Noise::perlinRow({scaled, count}, z / s.valleyScale, s.seed + 2, layer);
      for (size_t i = 0; i < count; ++i) h[i] -= s.valleyDepth * smoothstep(layer[i] * 2);
    }
    if (s.edgeWidth > 0)
      for (size_t i = 0; i < count; ++i) {
        const float edge = std::min({x[i] + s.size.x / 2, s.size.x / 2 - x[i], z + s.size.y / 2, s.size.y / 2 - z});
        if (edge < s.edgeWidth) h[i] += s.edgeHeight * smoothstep(1 - edge / s.edgeWidth);
      }
  }
}

LevelGround LevelTerrain::build(const LevelDescription& level, const CourseSpline& course, const RoadProfile& road,
                               bool withBridges) {
  const TerrainShape& s = level.terrain;
  const int n = s.resolution;
  const float spacing = s.size.x / static_cast<float>(n - 1);
  // The height field is square in samples; a world longer than wide stretches the rows.
  const float spacingZ = s.size.y / static_cast<float>(n - 1);
  LevelGround g;
  g.corner = {-s.size.x / 2, 0, -s.size.y / 2};

  const float flat = level.course.width / 2 + kShoulder;
  const float reach = flat + kBank + std::max(spacing, spacingZ);
  const CourseNearness near = nearness(course, g.corner, spacing, spacingZ, n, reach);
  const std::vector<Hollow> holes = hollows(level, course, road, withBridges);

  std::vector<float> metres(static_cast<size_t>(n) * n);
  // Every row of the field has the same x positions.
  std::vector<float> columnX(static_cast<size_t>(n));
  for (int x = 0; x < n; ++x) columnX[static_cast<size_t>(x)] = g.corner.x + static_cast<float>(x) * spacing;
  for (int z = 0; z < n; ++z) {
    const float wz = g.corner.z + static_cast<float>(z) * spacingZ;
    float* const row = &metres[static_cast<size_t>(z) * n];
    naturalHeightRow(s, columnX, wz, {row, static_cast<size_t>(n)});
    for (int x = 0; x < n; ++x) {
      const float wx = columnX[static_cast<size_t>(x)];
      float h = row[x];
      for (const Hollow& hole : holes) {
        const float b = hollowBlend(hole, wx, wz);
        if (b > 0) h = std::min(h, h + (hole.floor - h) * b);
      }
      const size_t k = static_cast<size_t>(z) * n + x;
      if (near.across[k] < reach) {
        const float roadGround = road.height(near.along[k]) - kRoadSink;
        const float t = smoothstep((near.across[k] - flat) / kBank);
        // Under a bridge the ravine stays; elsewhere the road bed wins.
        bool bridged = false;
        for (const Hollow& hole : holes)
          if (hole.isRavine && hollowBlend(hole, wx, wz) > 0.5f) bridged = true;
        if (!bridged) h = roadGround + (h - roadGround) * t;
      }
      metres[k] = h;
    }
  }

  const auto [lo, hi] = std::minmax_element(metres.begin(), metres.end());
  const float floor = *lo - 1, range = std::max(2.f, *hi - floor + 1);
  g.corner.y = floor;
  g.data = TerrainData::flat(n, {s.size.x, range, s.size.y});
  for (size_t k = 0; k < metres.size(); ++k) g.data.heights[k] = clamp01((metres[k] - floor) / range);

  // Texture layers: dirt verges, sand patches, the open ground.
  const int cells = n - 1;
  g.data.alphamapWidth = cells;
  g.data.alphamapHeight = cells;
  g.data.alphamapLayers = kLayerCount;
  g.data.alphamaps.assign(static_cast<size_t>(cells) * cells * kLayerCount, 0);
  const TerrainLayer open = groundLayer(s.ground);
  const bool hasSand = s.sandCover > 0 && s.sandScale > 0;
  // The sand noise's x at every cell's centre, the same for every row.
  std::vector<float> cellX(static_cast<size_t>(cells)), patch(static_cast<size_t>(cells));
  if (hasSand)
    for (int column = 0; column < cells; ++column)
      cellX[static_cast<size_t>(column)] = (g.corner.x + (static_cast<float>(column) + 0.5f) * spacing) / s.sandScale;
  for (int row = 0; row < cells; ++row) {
    const float wz = g.corner.z + (static_cast<float>(row) + 0.5f) * spacingZ;
    if (hasSand) Noise::fractalRow(cellX, wz / s.sandScale, s.seed + 7, 3, patch);
    for (int column = 0; column < cells; ++column) {
      const size_t k = static_cast<size_t>(row) * n + column;
      TerrainLayer layer = open;
      // The noise is about -0.5..0.5 most of the time; the share above the cut is about sandCover.
      if (hasSand && patch[static_cast<size_t>(column)] > 0.45f - s.sandCover * 0.9f) layer = kLayerSand;
      if (near.across[k] < level.course.width / 2 + kVerge) layer = kLayerDirt;
      g.data.setAlphamap(column, row, layer, 1);
    }
  }
  return g;
}

}  // namespace offroad
