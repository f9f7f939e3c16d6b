#pragma once
// The road's height along the course: the natural ground under the centre line, smoothed so the road rises
// and falls gently, and evened out across its width. World metres.
#include <utility>
#include <vector>

namespace offroad {

class CourseSpline;
struct TerrainShape;

class RoadProfile {
 public:
  /// Heights under the course's samples, smoothed over about +-`smoothing` metres. The road runs level over
  /// each of `levelStretches` (from, to; metres along: a bridge's deck) and eases back to the ground's line
  /// beyond them.
  static RoadProfile along(const CourseSpline& course, const TerrainShape& shape,
                           const std::vector<std::pair<float, float>>& levelStretches = {}, float smoothing = 30);
  /// Road height `distance` metres along the course.
  float height(float distance) const;
  /// Rise per metre at `distance` (0.1 is a 10 % climb; negative downhill), over +-5 m.
  float grade(float distance) const;
  /// The steepest |grade| on the course and where it is.
  float steepest(float* where = nullptr) const;

 private:
  std::vector<float> heights_;
  std::vector<float> distances_;
};

}  // namespace offroad
