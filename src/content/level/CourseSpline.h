#pragma once
// The centre line of a level's road: a smooth curve (centripetal Catmull-Rom) through the course's control
// points, measured by distance along it. Flat (x, z); the road's heights come from RoadProfile.
//
// Units: metres; curvature in 1/metres, positive where the road bends to the right.
#include <vector>

#include "platform/math/Vector.h"

namespace offroad {

class CourseSpline {
 public:
  /// The curve through `points` (at least 2, consecutive points apart), sampled every `step` metres.
  static CourseSpline through(const std::vector<Vec2>& points, float step = 1.0f);

  /// The curve through `points` and on, straight ahead, `runOut` metres past the last one.
  static CourseSpline withRunOut(const std::vector<Vec2>& points, float runOut, float step = 1.0f);

  /// Length from the first control point to the last.
  float length() const { return distances_.empty() ? 0 : distances_.back(); }
  /// The point `distance` metres along the curve (clamped to 0..length()).
  Vec2 point(float distance) const;
  /// Unit direction of travel at `distance`.
  Vec2 direction(float distance) const;
  /// Unit vector to the right of the direction of travel.
  Vec2 right(float distance) const;
  /// Heading at `distance`: degrees about the up axis from +z towards +x (0 drives along +z).
  float heading(float distance) const;
  /// Curvature at `distance`, measured over +-`span` metres (so a kink in the sampling does not count).
  float curvature(float distance, float span = 6) const;
  /// The point `distance` metres along and `offset` metres to the right.
  Vec2 place(float distance, float offset) const { return point(distance) + right(distance) * offset; }

  /// The samples, every `step` metres (the last one at the end).
  const std::vector<Vec2>& samples() const { return samples_; }
  /// Distance along the curve of each sample.
  const std::vector<float>& sampleDistances() const { return distances_; }

 private:
  std::vector<Vec2> samples_;
  std::vector<float> distances_;
};

}  // namespace offroad
