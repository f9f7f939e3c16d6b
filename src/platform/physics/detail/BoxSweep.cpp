#include "platform/physics/detail/BoxSweep.h"

#include <cmath>
#include <limits>

namespace offroad {

namespace {

struct Axis3 {
  double x, y, z;
};

Axis3 toAxis(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
double dot(const Axis3& a, const Axis3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
Axis3 cross(const Axis3& a, const Axis3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

}  // namespace

bool sweepBoxAgainstBox(const btTransform& pose, const btVector3& half, const btVector3& move,
                        const btTransform& obstaclePose, const btVector3& obstacleHalf, BoxSweepHit& hit) {
  // In doubles: the obstacle may reach kilometres from the point where the boxes meet.
  Axis3 a[3], b[3];
  for (int i = 0; i < 3; ++i) {
    a[i] = toAxis(pose.getBasis().getColumn(i));
    b[i] = toAxis(obstaclePose.getBasis().getColumn(i));
  }
  const Axis3 between = toAxis(obstaclePose.getOrigin() - pose.getOrigin());
  const Axis3 m = toAxis(move);
  // The 15 separating axes: each box's faces, then each pair of edges.
  Axis3 axes[15];
  int count = 0;
  for (int i = 0; i < 3; ++i) axes[count++] = a[i];
  for (int i = 0; i < 3; ++i) axes[count++] = b[i];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const Axis3 c = cross(a[i], b[j]);
      const double length2 = dot(c, c);
      if (length2 < 1e-12) continue;  // parallel edges: the face axes cover them
      const double inv = 1 / std::sqrt(length2);
      axes[count++] = {c.x * inv, c.y * inv, c.z * inv};
    }
  const double inf = std::numeric_limits<double>::infinity();
  double enter = -inf, leave = inf, leastDepth = inf;
  Axis3 enterAxis{0, 1, 0}, leastAxis{0, 1, 0};
  double enterSide = 1, leastSide = 1;
  for (int k = 0; k < count; ++k) {
    const Axis3& l = axes[k];
    const double reach = half.x() * std::fabs(dot(l, a[0])) + half.y() * std::fabs(dot(l, a[1])) +
                         half.z() * std::fabs(dot(l, a[2])) + obstacleHalf.x() * std::fabs(dot(l, b[0])) +
                         obstacleHalf.y() * std::fabs(dot(l, b[1])) +
                         obstacleHalf.z() * std::fabs(dot(l, b[2]));
    // The obstacle's centre along l from the moving box's, as the move goes on: d - t v.
    const double d = dot(l, between), v = dot(l, m);
    if (reach - std::fabs(d) < leastDepth) {
      leastDepth = reach - std::fabs(d);
      leastAxis = l;
      leastSide = d >= 0 ? 1 : -1;
    }
    if (std::fabs(v) < 1e-12) {
      if (std::fabs(d) > reach) return false;  // apart along l all the way
      continue;
    }
    double t0 = (d - reach) / v, t1 = (d + reach) / v;
    if (t0 > t1) std::swap(t0, t1);
    if (t0 > enter) {
      enter = t0;
      enterAxis = l;
      enterSide = d - t0 * v >= 0 ? 1 : -1;
    }
    leave = std::min(leave, t1);
    if (enter > leave || enter > 1 || leave < 0) return false;
  }
  // The obstacle's outward normal points from its centre to the moving box's: against l on the side it lies.
  if (enter >= 0) {
    hit.fraction = static_cast<float>(enter);
    hit.normal = btVector3(static_cast<btScalar>(-enterAxis.x * enterSide),
                           static_cast<btScalar>(-enterAxis.y * enterSide),
                           static_cast<btScalar>(-enterAxis.z * enterSide));
    return true;
  }
  // Already overlapping: met at once where they overlap least, unless the move leaves along that axis.
  const btVector3 n(static_cast<btScalar>(-leastAxis.x * leastSide),
                    static_cast<btScalar>(-leastAxis.y * leastSide),
                    static_cast<btScalar>(-leastAxis.z * leastSide));
  if (n.dot(move) >= 0) return false;
  hit.fraction = 0;
  hit.normal = n;
  return true;
}

}  // namespace offroad
