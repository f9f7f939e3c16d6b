#pragma once
// Conversions between our value types and Bullet's. Physics sources only.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector.h"

namespace offroad::bt {

inline btVector3 vec(const Vec3& v) {
  return {v.x, v.y, v.z};
}
inline Vec3 vec(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion quat(const Quat& q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat quat(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform transform(const Vec3& p, const Quat& q) {
  return btTransform(quat(q), vec(p));
}
/// Every component finite. A non-finite number times zero is not a number, a finite one zero: the sum of the
/// products tells for all of them with one comparison and no branch per component.
inline bool finite(const btVector3& v) {
  return v.x() * 0.f + v.y() * 0.f + v.z() * 0.f == 0.f;
}
/// Every number of the placement is finite. Checked on the basis itself: turning it into a rotation costs
/// a square root and branches on every body twice a step, and a finite basis always gives a finite rotation.
inline bool finite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  const btVector3 sum = t.getOrigin() * 0.f + b[0] * 0.f + b[1] * 0.f + b[2] * 0.f;
  return sum.x() + sum.y() + sum.z() == 0.f;
}

}  // namespace offroad::bt
