/*
 * Planning and steering are split: setDestination() stores the corners, and desiredVelocity()
 * walks them and answers with a horizontal velocity. Asking is not free of effects, since next_ is
 * mutable and advances during the const call; it goes back only when the path is reset or
 * replanned.
 */
#include "platform/nav/NavMeshAgent.h"

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"

namespace offroad {
namespace {

Vec3 flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

void NavMeshAgent::onAttached() {
  scene().system<NavMesh>().agentAdded();
}

void NavMeshAgent::setDestination(const Vec3& worldPoint) {
  resetPath();
  // The old path is already gone here, so a non-finite point leaves the agent idle.
  if (!worldPoint.isFinite()) return;
  destination_ = worldPoint;
  hasDestination_ = true;
  NavMesh& nav = scene().system<NavMesh>();
  if (!nav.buildAttempted()) nav.build();
  if (!nav.isBuilt()) {
    straight_ = true;
    corners_ = {worldPoint};
    return;
  }
  corners_ = nav.findPathToward(transform().position(), worldPoint, &partial_);
  // The first corner is where the agent stands; steering starts at the next one.
  next_ = corners_.size() > 1 ? 1 : 0;
}

void NavMeshAgent::resetPath() {
  corners_.clear();
  hasDestination_ = false;
  straight_ = false;
  partial_ = false;
  next_ = 0;
}

bool NavMeshAgent::hasPath() const { return hasDestination_ && !corners_.empty(); }

Vec3 NavMeshAgent::desiredVelocity() const {
  if (!hasPath() || !(speed > 0)) return {};
  const Vec3 pos = transform().position();
  // The 1 cm floor keeps arrival possible with a stoppingDistance of 0.
  const float reach = std::max(stoppingDistance, 0.01f);
  // Move on past corners the agent has reached or already driven beyond.
  while (next_ + 1 < corners_.size()) {
    const Vec3 corner = corners_[next_];
    const Vec3 prev = next_ > 0 ? corners_[next_ - 1] : pos;
    const Vec3 leg = flat(corner - prev);
    const bool reached = flat(corner - pos).length() <= reach;
    // Positive once the agent is beyond the corner along the leg: from z = 0 to 10, an agent at z
    // = 11 gives 1 * 10. Legs without horizontal length have no direction to test.
    const bool passed = leg.sqrLength() > 1e-6f && dot(flat(pos - corner), leg) > 0;
    if (!reached && !passed) break;
    ++next_;
  }
  const Vec3 toCorner = flat(corners_[next_] - pos);
  if (next_ + 1 == corners_.size() && toCorner.length() <= reach) return {};
  return toCorner.normalized() * speed;
}

}  // namespace offroad
