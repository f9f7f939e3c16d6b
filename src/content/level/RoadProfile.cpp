/*
 * Samples the natural ground under the course, smooths it and flattens the requested stretches,
 * then answers height and slope queries from the result. along() fills two parallel arrays,
 * distances and heights, which height() interpolates; grade() is built on height() and steepest()
 * on grade(). Smoothing has to come before levelling, or it would bend the flat decks again.
 */
#include "content/level/RoadProfile.h"

#include <algorithm>
#include <cmath>

#include "content/level/CourseSpline.h"
#include "content/level/InterpolateAlong.h"
#include "content/level/LevelDescription.h"
#include "content/level/LevelTerrain.h"

namespace offroad {

namespace {
// One running-mean pass over +-radius samples.
std::vector<float> boxFilter(const std::vector<float>& v, int radius) {
  // Prefix sums make the cost independent of the radius: sum[b + 1] - sum[a] is the total of
  // samples a to b. Near the ends the window shrinks, so with radius 2 the first output is the
  // mean of three samples.
  const int n = static_cast<int>(v.size());
  std::vector<double> sum(n + 1, 0);
  for (int i = 0; i < n; ++i) sum[i + 1] = sum[i] + v[i];
  std::vector<float> out(v.size());
  for (int i = 0; i < n; ++i) {
    const int a = std::max(0, i - radius), b = std::min(n - 1, i + radius);
    out[i] = static_cast<float>((sum[b + 1] - sum[a]) / (b - a + 1));
  }
  return out;
}
}  // namespace

RoadProfile RoadProfile::along(const CourseSpline& course, const TerrainShape& shape,
                               const std::vector<std::pair<float, float>>& levelStretches, float smoothing) {
  RoadProfile p;
  p.distances_ = course.sampleDistances();
  p.heights_.reserve(course.samples().size());
  for (const Vec2& s : course.samples()) p.heights_.push_back(LevelTerrain::naturalHeight(shape, s.x, s.y));
  if (p.heights_.size() < 3) return p;
  // With samples 2 m apart and smoothing 30, the radius below is 30 / 2 / 1.7, cut to 8 samples.
  const float step = course.length() / static_cast<float>(p.heights_.size() - 1);
  // Three box passes make a near-Gaussian smoothing of about the given half-width.
  const int radius = std::max(1, static_cast<int>(smoothing / std::max(0.1f, step) / 1.7f));
  for (int pass = 0; pass < 3; ++pass) p.heights_ = boxFilter(p.heights_, radius);
  // Level stretches: flat at their middle's height, easing over kEase metres on either side.
  constexpr float kEase = 40;
  for (const auto& [from, to] : levelStretches) {
    const float level = p.height((from + to) / 2);
    for (size_t i = 0; i < p.heights_.size(); ++i) {
      const float d = p.distances_[i];
      // Negative inside the stretch; 20 m outside it gives t = 0.5 and w = 0.5, halfway back to
      // the smoothed height.
      const float outside = std::max(from - d, d - to);
      if (outside >= kEase) continue;
      const float t = outside <= 0 ? 0 : outside / kEase;
      const float w = t * t * (3 - 2 * t);
      p.heights_[i] = level + (p.heights_[i] - level) * w;
    }
  }
  return p;
}

float RoadProfile::height(float d) const { return interpolateAlong(distances_, heights_, d); }

float RoadProfile::grade(float d) const {
  if (distances_.size() < 2) return 0;
  // Clamping makes the slope one-sided at the ends: at distance 0 it is taken over 0 to 5 m.
  const float a = std::max(0.f, d - 5), b = std::min(distances_.back(), d + 5);
  return b > a ? (height(b) - height(a)) / (b - a) : 0;
}

float RoadProfile::steepest(float* where) const {
  float worst = 0, at = 0;
  if (!distances_.empty())
    for (float d = 0; d <= distances_.back(); d += 5) {
      const float g = std::fabs(grade(d));
      if (g > worst) {
        worst = g;
        at = d;
      }
    }
  if (where) *where = at;
  return worst;
}

}  // namespace offroad
