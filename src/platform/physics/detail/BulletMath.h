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
inline bool finite(const btVector3& v) {
  return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}
/// Every number of the placement is finite. Checked on the basis itself: turning it into a rotation costs
/// a square root and branches on every body twice a step, and a finite basis always gives a finite rotation.
inline bool finite(const btTransform& t) {
  const btMatrix3x3& b = t.getBasis();
  return finite(t.getOrigin()) && finite(b[0]) && finite(b[1]) && finite(b[2]);
}

}  // namespace offroad::bt
