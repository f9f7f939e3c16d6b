/*
 * Turns the course line and the road's heights into a ribbon mesh. build() lays out cross-sections
 * of four points, marks where a gap breaks the ribbon, picks the sections worth keeping, then
 * emits their vertices and joins neighbours with triangles. The gap marks are needed by both later
 * steps: thinning must not skip across a gap, and no triangles may span one.
 */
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
  // Reached only by a value outside the enum, which gets a plain earth colour.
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
                      const std::vector<std::pair<float, float>>& gaps, float lift, float tolerance) {
  auto inGap = [&](float d) {
    for (const auto& [from, to] : gaps)
      if (d > from && d < to) return true;
    return false;
  };
  const float half = width / 2, length = course.length();
  // A 7 m course gives four steps, with sections at 0, 2, 4, 6 and 7 m; the last is clamped to the
  // course's end.
  const int sections = std::max(1, static_cast<int>(std::ceil(length / kStep)));
  // Every cross-section's four points (outer left, left, right, outer right) and whether the road runs
  // from the one before to it.
  struct Section {
    float d = 0;
    Vec3 p[4];
    bool joined = false;
  };
  std::vector<Section> all(static_cast<size_t>(sections) + 1);
  for (int i = 0; i <= sections; ++i) {
    Section& s = all[static_cast<size_t>(i)];
    s.d = std::min(length, static_cast<float>(i) * kStep);
    const Vec2 c = course.point(s.d), r = course.right(s.d);
    const float h = road.height(s.d) + lift;
    const float offsets[4] = {-half - kSkirt, -half, half, half + kSkirt};
    const float drops[4] = {kSkirtDrop, 0, 0, kSkirtDrop};
    for (int k = 0; k < 4; ++k) s.p[k] = {c.x + r.x * offsets[k], h - drops[k], c.y + r.y * offsets[k]};
    // Testing a metre back asks about the span rather than the section itself. For a gap from 10
    // to 20 m, the sections at 12 to 20 are unjoined, so the road stops at 10 and resumes at 20.
    s.joined = i > 0 && !inGap(s.d - kStep / 2);
  }
  // The sections kept: from each kept one, the farthest next one that the road between them stays within
  // `tolerance` of, with no gap between.
  const int maxSkip = std::max(1, static_cast<int>(kMaxSpan / kStep));
  std::vector<int> kept = {0};
  while (kept.back() < sections) {
    const int from = kept.back();
    int to = from + 1;
    // Without a tolerance the search is skipped and `to` stays the next section, so nothing is
    // thinned out.
    if (tolerance > 0 && all[static_cast<size_t>(to)].joined)
      for (int next = from + 2; next <= std::min(sections, from + maxSkip); ++next) {
        if (!all[static_cast<size_t>(next)].joined) break;
        bool close = true;
        for (int i = from + 1; i < next && close; ++i) {
          // Each skipped section is compared with the straight line between the two kept ones:
          // with sections 0 and 4 kept, section 1 is checked at t = 0.25.
          const float t = static_cast<float>(i - from) / static_cast<float>(next - from);
          for (int k = 0; k < 4 && close; ++k) {
            const Vec3& a = all[static_cast<size_t>(from)].p[k];
            const Vec3& b = all[static_cast<size_t>(next)].p[k];
            close = distance(a + (b - a) * t, all[static_cast<size_t>(i)].p[k]) <= tolerance;
          }
        }
        if (!close) break;
        to = next;
      }
    // `to` is past `from` and at most `sections`, so the loop ends with the course's last section
    // kept.
    kept.push_back(to);
  }

  std::vector<Vec3> v;
  std::vector<Color> colors;
  std::vector<Vec2> uv;
  std::vector<int> tris;
  const Color edge = darker(color, 0.8f);
  for (size_t n = 0; n < kept.size(); ++n) {
    const Section& s = all[static_cast<size_t>(kept[n])];
    const int base = static_cast<int>(v.size());
    for (int k = 0; k < 4; ++k) {
      v.push_back(s.p[k]);
      colors.push_back(k == 0 || k == 3 ? edge : color);
      // Dividing by the width makes the texture's v grow by 1 for each road width travelled.
      uv.push_back({static_cast<float>(k) / 3, s.d / width});
    }
    // A kept section reached by skipping has joined sections all the way back, so its own flag
    // speaks for the whole span.
    if (n > 0 && s.joined) {
      // Clockwise seen from above: a quad (left at the previous section, left here, right here, right there).
      const int previous = base - 4;
      for (int k = 0; k < 3; ++k) {
        const int a = previous + k, b = base + k, c2 = base + k + 1, e = previous + k + 1;
        tris.insert(tris.end(), {a, b, c2, a, c2, e});
      }
    }
  }
  Mesh m("track");
  m.setVertices(std::move(v));
  m.setColors(std::move(colors));
  m.setUv(std::move(uv));
  m.setTriangles(std::move(tris));
  // Normals come from the positions and triangles, so this must follow both setters.
  m.recalculateNormals();
  return m;
}

}  // namespace offroad
