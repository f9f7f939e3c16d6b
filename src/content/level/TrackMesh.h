#pragma once
// The road's drawn and driven surface: a ribbon along the course at the road's height with sloping edges
// down into the carved ground. Built in world space; gaps are left where bridges carry the road.
#include <utility>
#include <vector>

#include "content/level/LevelDescription.h"
#include "platform/scene/Mesh.h"

namespace offroad {

class CourseSpline;
class RoadProfile;

class TrackMesh {
 public:
  /// `gaps`: stretches (from, to) of course distance with no road. `lift` raises the ribbon (metres).
  /// Cross-sections are 2 m apart; with a `tolerance` (metres) those the road would pass within that
  /// distance of without them are left out, up to kMaxSpan apart: the same road to the eye in a fraction of
  /// the triangles (the drawn road; the driven one keeps every section).
  static Mesh build(const CourseSpline& course, const RoadProfile& road, float width, const Color& color,
                    const std::vector<std::pair<float, float>>& gaps = {}, float lift = 0, float tolerance = 0);
  /// Longest stretch between two kept cross-sections, metres.
  static constexpr float kMaxSpan = 16;
  /// The colour a road surface is painted in.
  static Color surfaceColor(RoadSurface surface);
  /// The surface material's name ("Dirt", "Sand", ...); the wheels read "Sand" as sand.
  static const char* surfaceName(RoadSurface surface);
};

}  // namespace offroad
