#pragma once
// Steers its object along a path on the scene's NavMesh. The agent does not move anything itself: a driver
// reads desiredVelocity() and turns it into throttle and steering.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

namespace offroad {

class NavMeshAgent : public Behaviour {
 public:
  /// Metres; the agent's own size (the mesh itself is baked for a 0.5 m radius, 2 m height).
  float radius = 0.5f, speed = 3.5f, height = 2;
  /// 0 (most important) .. 99; kept for drivers that share the road.
  int avoidancePriority = 50;
  /// Within this many metres of the destination the agent counts as arrived.
  float stoppingDistance = 0.5f;

  /// Plans a path from the object's current world position to `worldPoint`, building the scene's NavMesh
  /// first when it was never built. When the point cannot be reached (a broken bridge in between) the path
  /// leads as near to it as the mesh goes. Without a usable mesh the agent heads straight at the point.
  void setDestination(const Vec3& worldPoint);
  /// Forgets the destination and the path.
  void resetPath();
  /// True while a path (to the destination or as near as it goes; without a mesh, a straight line) is being
  /// followed.
  bool hasPath() const;
  /// True when the path stops short of the destination, which cannot be reached from here.
  bool pathIsPartial() const { return partial_; }
  /// The destination last set (zero before any).
  Vec3 destination() const { return destination_; }
  /// The path corners being followed (world), empty without a path.
  const std::vector<Vec3>& corners() const { return corners_; }

  /// The velocity (world, m/s, length <= speed) the agent wants in order to follow its path from where its
  /// object is now; zero when it has no path or has arrived. Without a navigation mesh (build failed or
  /// empty scene) it points straight at the destination.
  Vec3 desiredVelocity() const;

  void onAttached() override;

 private:
  Vec3 destination_{};
  std::vector<Vec3> corners_;
  bool hasDestination_ = false;
  bool straight_ = false;
  bool partial_ = false;
  mutable size_t next_ = 0;  // index of the corner being steered towards
};

}  // namespace offroad
