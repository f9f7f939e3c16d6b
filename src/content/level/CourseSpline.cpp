/*
 * Turns control points into a smooth course that can be queried by distance travelled. A dense
 * curve is resampled at even steps into the parallel arrays samples_ and distances_; point reads
 * those, direction compares two nearby points, and right, heading and curvature build on
 * direction.
 */
#include "content/level/CourseSpline.h"

#include <algorithm>
#include <cmath>

#include "content/level/InterpolateAlong.h"
#include "platform/math/MathUtil.h"

namespace offroad {

namespace {

float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Centripetal Catmull-Rom between p1 and p2 at t in 0..1 (Barry and Goldman's form).
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  // The minimum keeps knots apart when points coincide, as mix divides by their differences.
  auto knot = [](float k, Vec2 a, Vec2 b) { return k + std::max(1e-3f, std::sqrt(dist(a, b))); };
  const float t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
  const float u = t1 + (t2 - t1) * t;
  auto mix = [](Vec2 a, Vec2 b, float ta, float tb, float x) {
    return a * ((tb - x) / (tb - ta)) + b * ((x - ta) / (tb - ta));
  };
  const Vec2 a1 = mix(p0, p1, t0, t1, u), a2 = mix(p1, p2, t1, t2, u), a3 = mix(p2, p3, t2, t3, u);
  const Vec2 b1 = mix(a1, a2, t0, t2, u), b2 = mix(a2, a3, t1, t3, u);
  return mix(b1, b2, t1, t2, u);
}

}  // namespace

// `step` must be above zero, or the resampling loop never ends. Fewer than two points give an
// empty course.
CourseSpline CourseSpline::through(const std::vector<Vec2>& points, float step) {
  CourseSpline c;
  if (points.size() < 2) return c;
  // A dense curve first, then resampled at even spacing.
  std::vector<Vec2> dense;
  const size_t n = points.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Vec2 p1 = points[i], p2 = points[i + 1];
    // At either end the missing neighbour is mirrored through the end point.
    const Vec2 p0 = i > 0 ? points[i - 1] : p1 * 2 - p2;
    const Vec2 p3 = i + 2 < n ? points[i + 2] : p2 * 2 - p1;
    const int pieces = std::max(4, static_cast<int>(dist(p1, p2) / 0.5f));
    // t = 1 is left out because the next piece starts there; the last point is added after the
    // loop.
    for (int k = 0; k < pieces; ++k) dense.push_back(catmullRom(p0, p1, p2, p3, static_cast<float>(k) / pieces));
  }
  dense.push_back(points.back());

  c.samples_.push_back(dense.front());
  c.distances_.push_back(0);
  float travelled = 0, nextAt = step;
  for (size_t i = 1; i < dense.size(); ++i) {
    const float piece = dist(dense[i - 1], dense[i]);
    if (piece <= 0) continue;
    while (travelled + piece >= nextAt) {
      // With 1.5 m travelled, a 0.8 m piece and the next sample due at 2, t is 0.625.
      const float t = (nextAt - travelled) / piece;
      c.samples_.push_back(dense[i - 1] + (dense[i] - dense[i - 1]) * t);
      c.distances_.push_back(nextAt);
      nextAt += step;
    }
    travelled += piece;
  }
  // Keeps the exact end, so the last gap may be shorter than `step`.
  if (travelled > c.distances_.back() + 1e-3f) {
    c.samples_.push_back(dense.back());
    c.distances_.push_back(travelled);
  }
  return c;
}

CourseSpline CourseSpline::withRunOut(const std::vector<Vec2>& points, float runOut, float step) {
  if (points.size() < 2 || !(runOut > 0)) return through(points, step);
  const CourseSpline plain = through(points, step);
  std::vector<Vec2> extended = points;
  // The added point also replaces the mirrored neighbour, so the last original piece may change
  // shape slightly.
  const Vec2 end = points.back(), dir = plain.direction(plain.length());
  extended.push_back(end + dir * runOut);
  return through(extended, step);
}

Vec2 CourseSpline::point(float d) const { return interpolateAlong(distances_, samples_, d); }

Vec2 CourseSpline::direction(float d) const {
  const float h = 1.0f;
  // Clamping makes this one-sided at the ends.
  const float a = std::clamp(d - h, 0.f, length()), b = std::clamp(d + h, 0.f, length());
  Vec2 v = point(b) - point(a);
  const float len = std::hypot(v.x, v.y);
  return len > 0 ? v * (1 / len) : Vec2{0, 1};
}

Vec2 CourseSpline::right(float d) const {
  const Vec2 f = direction(d);
  // Facing (0, 1) gives (1, 0).
  return {f.y, -f.x};
}

float CourseSpline::heading(float d) const {
  const Vec2 f = direction(d);
  // 0 degrees is +z, held in y; 90 is +x.
  return std::atan2(f.x, f.y) * kRadToDeg;
}

float CourseSpline::curvature(float d, float span) const {
  // Dividing by the clamped distance keeps values near the ends in scale.
  const float a = std::clamp(d - span, 0.f, length()), b = std::clamp(d + span, 0.f, length());
  if (b - a <= 0) return 0;
  const Vec2 fa = direction(a), fb = direction(b);
  // Turning to the right is clockwise seen from above: from +z towards +x.
  const float turn = std::atan2(fa.y * fb.x - fa.x * fb.y, fa.x * fb.x + fa.y * fb.y);
  return turn / (b - a);
}

}  // namespace offroad
