/*
 * Works out how fast a course can be driven, cuts brake zones from that, and spaces waypoints.
 * Curvature gives each sample a bend speed, a backward pass lowers these to leave braking room,
 * and zones cover the slow stretches.
 */
#include "content/level/CourseDriving.h"

#include <algorithm>
#include <cmath>

#include "content/level/CourseSpline.h"

namespace offroad {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kProfileStep = 2;
constexpr float kSpeedFigurePerMs = 3;
}  // namespace

std::vector<float> CourseDriving::waypointDistances(float from, float to) {
  std::vector<float> out;
  if (!(to > from)) return {to};
  // Rounding down stretches the spacing instead of shrinking it: 120 m gives two gaps of 60. Only
  // a stretch shorter than kWaypointSpacing gets a smaller gap.
  const int gaps = std::max(1, static_cast<int>(std::floor((to - from) / kWaypointSpacing)));
  const float step = (to - from) / static_cast<float>(gaps);
  for (int i = 1; i <= gaps; ++i) out.push_back(from + step * static_cast<float>(i));
  return out;
}

float CourseDriving::bendSpeed(float curvature) {
  const float k = std::fabs(curvature);
  // Avoids dividing by zero on a straight; 1000 lies far above kCruiseSpeed, so no zone results.
  if (k < 1e-5f) return 1000;
  // From v² k = grip x gravity: a 50 m radius allows 16.4 m/s, figure 49.
  return kSpeedFigurePerMs * std::sqrt(kGravity * kBendGrip / k);
}

// Braking is worked out in metres per second, end to start, so each sample sees its already
// lowered successor: 10 m/s ahead allows sqrt(100 + 10) = 10.5 here.
std::vector<float> CourseDriving::speedProfile(const CourseSpline& course) {
  const int n = static_cast<int>(course.length() / kProfileStep) + 1;
  std::vector<float> ms(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) ms[i] = bendSpeed(course.curvature(static_cast<float>(i) * kProfileStep, 8)) / kSpeedFigurePerMs;
  // Room to brake: a bend's speed reaches back along the course at the braking the zones allow.
  for (int i = n - 2; i >= 0; --i) ms[i] = std::min(ms[i], std::sqrt(ms[i + 1] * ms[i + 1] + 2 * kBraking * kProfileStep));
  for (float& v : ms) v *= kSpeedFigurePerMs;
  return ms;
}

std::vector<BrakeZoneSpan> CourseDriving::brakeZones(const CourseSpline& course) {
  const std::vector<float> profile = speedProfile(course);
  std::vector<BrakeZoneSpan> out;
  const size_t perPiece = static_cast<size_t>(kZonePiece / kProfileStep);
  // Rounded up to 4 samples, 8 m, so the gap never falls below kZoneGap.
  const size_t perGap = static_cast<size_t>(std::ceil(kZoneGap / kProfileStep));
  for (size_t i = 0; i < profile.size();) {
    if (profile[i] >= kCruiseSpeed) {
      ++i;
      continue;
    }
    const size_t end = std::min(profile.size(), i + perPiece);
    // The gap after a piece is driven without a zone, so the piece already holds the gap's speed.
    float lowest = kCruiseSpeed;
    for (size_t k = i; k < std::min(profile.size(), end + perGap); ++k) lowest = std::min(lowest, profile[k]);
    BrakeZoneSpan z;
    z.from = static_cast<float>(i) * kProfileStep;
    z.to = static_cast<float>(end) * kProfileStep;
    // Rounds down to a multiple of 5, at least 20: 49 becomes 45.
    z.targetSpeed = std::max(20.f, std::floor(lowest / 5) * 5);
    out.push_back(z);
    i = end + perGap;
  }
  return out;
}

std::vector<BrakeZoneSpan> CourseDriving::brakeZones(const CourseSpline& course, const std::vector<float>& cautions) {
  std::vector<BrakeZoneSpan> caution;
  for (float at : cautions) caution.push_back({at - kCautionBefore, at + kCautionAfter, kCautionSpeed});
  std::vector<BrakeZoneSpan> out;
  for (const BrakeZoneSpan& z : brakeZones(course)) {
    bool clear = true;
    // A caution at 200 spans 150 to 212, so a bend zone ending at 145 goes too: 145 + 7 passes
    // 150.
    for (const BrakeZoneSpan& c : caution)
      if (z.to + kZoneGap > c.from && z.from - kZoneGap < c.to) clear = false;
    if (clear) out.push_back(z);
  }
  out.insert(out.end(), caution.begin(), caution.end());
  std::sort(out.begin(), out.end(), [](const BrakeZoneSpan& a, const BrakeZoneSpan& b) { return a.from < b.from; });
  return out;
}

}  // namespace offroad
