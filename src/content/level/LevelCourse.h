#pragma once
// The course of the running level, for the scripts and tools that need to know where the road goes: the
// level's description, the road's centre line and heights, the finish and the spawn points. The level
// builder puts one on the object "LevelCourse"; verify-levels, the world bounds and the minimap read it.
#include <memory>

#include "content/level/CourseSpline.h"
#include "content/level/LevelDescription.h"
#include "content/level/RoadProfile.h"
#include "platform/core/Script.h"
#include "platform/math/Quaternion.h"

namespace offroad {

class LevelCourse : public Script {
 public:
  std::shared_ptr<const LevelDescription> level;
  CourseSpline course;
  RoadProfile road;
  /// Distance of the finish line along the course, metres; the road runs on past it to the course's end.
  float finishAt = 0;

  /// World point `along` metres along the course, `offset` to the right, `lift` above the road surface.
  Vec3 worldPoint(float along, float offset = 0, float lift = 0) const;
  /// Facing the direction of travel at `along`.
  Quat rotationAt(float along) const;
  /// The course distance nearest to a world point (searched over the whole course, 2 m apart).
  float nearestAlong(const Vec3& world) const;
  /// The same, searched only within `window` metres of `around` (so a course that passes near itself is
  /// not mistaken for its other part).
  float nearestAlong(const Vec3& world, float around, float window) const;
};

}  // namespace offroad
