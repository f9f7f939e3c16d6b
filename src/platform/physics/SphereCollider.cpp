/*
 * Builds a Bullet sphere from the stored radius times the largest absolute scale component, and
 * calls shapeChanged() after each setter has stored its value.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/physics/detail/BulletMath.h"

namespace offroad {

namespace {
float largest(const Vec3& s) {
  return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

void SphereCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void SphereCollider::setRadius(float r) {
  // A negative radius loses its sign and NaN or infinity becomes 0, so the stored radius stays
  // finite and >= 0.
  radius_ = std::isfinite(r) ? std::fabs(r) : 0.f;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::buildShape(const Vec3& scale, bool) const {
  return std::make_unique<btSphereShape>(radius_ * largest(scale));
}

float SphereCollider::volume(const Vec3& scale) const {
  const float r = radius_ * largest(scale);
  return 4.f / 3.f * kPi * r * r * r;
}

}  // namespace offroad
