#include "content/level/TrackMesh.h"

#include <cmath>

#include "content/level/CourseSpline.h"
#include "content/level/RoadProfile.h"

namespace offroad {

namespace {
constexpr float kStep = 2;        // metres between cross-sections
constexpr float kSkirt = 1.4f;    // metres the edge slopes out beyond the road
constexpr float kSkirtDrop = 0.5f;

Color darker(const Color& c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
}  // namespace

Color TrackMesh::surfaceColor(RoadSurface s) {
  switch (s) {
    case RoadSurface::Asphalt: return {0.27f, 0.27f, 0.29f, 1};
    case RoadSurface::Gravel: return {0.56f, 0.54f, 0.50f, 1};
    case RoadSurface::Dirt: return {0.52f, 0.40f, 0.27f, 1};
    case RoadSurface::Mud: return {0.33f, 0.25f, 0.17f, 1};
    case RoadSurface::Sand: return {0.85f, 0.75f, 0.53f, 1};
  }
  return {0.5f, 0.4f, 0.3f, 1};
}

const char* TrackMesh::surfaceName(RoadSurface s) {
  switch (s) {
    case RoadSurface::Asphalt: return "Asphalt";
    case RoadSurface::Gravel: return "Gravel";
    case RoadSurface::Dirt: return "Dirt";
    case RoadSurface::Mud: return "Mud";
    case RoadSurface::Sand: return "Sand";
  }
  return "Dirt";
}

Mesh TrackMesh::build(const CourseSpline& course, const RoadProfile& road, float width, const Color& color,
                      const std::vector<std::pair<float, float>>& gaps, float lift) {
  std::vector<Vec3> v;
  std::vector<Color> colors;
  std::vector<Vec2> uv;
  std::vector<int> tris;
  auto inGap = [&](float d) {
    for (const auto& [from, to] : gaps)
      if (d > from && d < to) return true;
    return false;
  };
  const float half = width / 2, length = course.length();
  const int sections = std::max(1, static_cast<int>(std::ceil(length / kStep)));
  const Color edge = darker(color, 0.8f);
  int previous = -1;  // first vertex of the previous cross-section, -1 after a gap
  for (int i = 0; i <= sections; ++i) {
    const float d = std::min(length, static_cast<float>(i) * kStep);
    const Vec2 c = course.point(d), r = course.right(d);
    const float h = road.height(d) + lift;
    const int base = static_cast<int>(v.size());
    const float offsets[4] = {-half - kSkirt, -half, half, half + kSkirt};
    const float drops[4] = {kSkirtDrop, 0, 0, kSkirtDrop};
    for (int k = 0; k < 4; ++k) {
      v.push_back({c.x + r.x * offsets[k], h - drops[k], c.y + r.y * offsets[k]});
      colors.push_back(k == 0 || k == 3 ? edge : color);
      uv.push_back({static_cast<float>(k) / 3, d / width});
    }
    const float mid = d - kStep / 2;
    if (previous >= 0 && !inGap(mid)) {
      // Clockwise seen from above: a quad (left at i-1, left at i, right at i, right at i-1).
      for (int k = 0; k < 3; ++k) {
        const int a = previous + k, b = base + k, c2 = base + k + 1, e = previous + k + 1;
        tris.insert(tris.end(), {a, b, c2, a, c2, e});
      }
    }
    previous = base;
  }
  Mesh m("track");
  m.setVertices(std::move(v));
  m.setColors(std::move(colors));
  m.setUv(std::move(uv));
  m.setTriangles(std::move(tris));
  m.recalculateNormals();
  return m;
}

}  // namespace offroad
