#pragma once
// When a box moving without turning first touches a box that stands still: exact, by the separating axes of
// the two boxes. Bullet's general convex sweep loses centimetres against a large box (a road slab kilometres
// long), which lets a body landing on one sink that far into it. Physics sources only.
#include <btBulletDynamicsCommon.h>

namespace offroad {

struct BoxSweepHit {
  /// 0..1 along the move; 0 when the boxes already overlap where the move starts.
  float fraction = 1;
  /// World unit normal of the obstacle's face (or edge) the moving box meets, pointing at the moving box.
  btVector3 normal{0, 1, 0};
};

/// Box `half` (half extents) placed at `pose` moves by `move` (world); `obstacle` has half extents
/// `obstacleHalf` at `obstaclePose`. True with the first touch when they meet on the way. Boxes overlapping
/// at the start meet at fraction 0 on the axis they overlap least along, unless the move leaves that axis.
bool sweepBoxAgainstBox(const btTransform& pose, const btVector3& half, const btVector3& move,
                        const btTransform& obstaclePose, const btVector3& obstacleHalf, BoxSweepHit& hit);

}  // namespace offroad
