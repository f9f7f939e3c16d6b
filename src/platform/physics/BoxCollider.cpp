/*
 * Builds a Bullet box from the size and scale and works out its volume; each setter stores its
 * value before calling shapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/detail/BulletMath.h"

namespace offroad {

namespace {
Vec3 absolute(const Vec3& v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

void BoxCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void BoxCollider::setSize(const Vec3& s) {
  size_ = absolute(s);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::buildShape(const Vec3& scale, bool) const {
  const Vec3 half = absolute(offroad::scale(size_, scale)) * 0.5f;
  auto shape = std::make_unique<btBoxShape>(bt::vec(half));
  // Bullet keeps the margin inside the box; thin boxes need a thinner one.
  const float smallest = std::min({half.x, half.y, half.z});
  // A fifth of the thinnest half extent, within limits: 0.05 m gives 0.01, 1 m is capped at 0.04,
  // and a flat box still gets 0.001.
  shape->setMargin(std::clamp(smallest * 0.2f, 0.001f, 0.04f));
  return shape;
}

float BoxCollider::volume(const Vec3& scale) const {
  const Vec3 s = absolute(offroad::scale(size_, scale));
  return s.x * s.y * s.z;
}

}  // namespace offroad
