/*
 * Converts course distances to world positions and back: the spline gives x and z, the road
 * profile the height, and a scan of the spline's samples finds the distance again.
 */
#include "content/level/LevelCourse.h"

#include <cmath>
#include <limits>

#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<LevelCourse> kRegistration("LevelCourse", [](auto& c) {
  c.field("finishAt", &LevelCourse::finishAt);
});
}  // namespace

Vec3 LevelCourse::worldPoint(float along, float offset, float lift) const {
  const Vec2 p = course.place(along, offset);
  return {p.x, road.height(along) + lift, p.y};
}

Quat LevelCourse::rotationAt(float along) const { return Quat::euler(0, course.heading(along), 0); }

float LevelCourse::nearestAlong(const Vec3& world) const { return nearestAlong(world, 0, 1e9f); }

float LevelCourse::nearestAlong(const Vec3& world, float around, float window) const {
  // If no sample falls inside the window, the result stays 0, the start of the course.
  float best = std::numeric_limits<float>::infinity(), at = 0;
  const auto& samples = course.samples();
  const auto& distances = course.sampleDistances();
  for (size_t i = 0; i < samples.size(); i += 2) {
    if (std::fabs(distances[i] - around) > window) continue;
    // Flat distance: the sample's y is the world's z, and height is ignored.
    const float d = std::hypot(samples[i].x - world.x, samples[i].y - world.z);
    if (d < best) {
      best = d;
      at = distances[i];
    }
  }
  return at;
}

}  // namespace offroad
