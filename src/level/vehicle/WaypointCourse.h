#pragma once
// A waypoint course: the points an AI-driven vehicle drives through, in driving order. The course is a loop
// (after the last point comes the first). Scene data; an AI driver uses the first course of its scene.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class WaypointCourse : public Script {
 public:
  /// The course's points in driving order (empty when created). A missing entry is passed over.
  std::vector<Handle<Transform>> waypoints;
};

}  // namespace offroad
