/*
 * Sizes a Bullet capsule along one of three axes. The shape and the volume both go through
 * dimensions, so they agree on radius and straight length at a given scale, and each setter ends
 * in shapeChanged.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/math/MathUtil.h"
#include "platform/physics/detail/BulletMath.h"

namespace offroad {

namespace {
// Radius and straight length of the capsule at a scale: the radius follows the larger of the two other
// axes, the length follows its own axis.
void dimensions(float radius, float height, CapsuleCollider::Axis axis, const Vec3& scale, float& r,
                float& straight) {
  const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
  const int a = static_cast<int>(axis);
  // The modulo picks the two axes other than a. Along Y with radius 0.5, height 2 and scale (1, 2,
  // 3), r is 1.5 and straight is 4 - 3 = 1; at scale (1, 1, 3) straight stops at 0, leaving a
  // sphere.
  r = radius * std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
  straight = std::max(0.f, height * s[a] - 2 * r);
}
}  // namespace

void CapsuleCollider::setCenter(const Vec3& c) {
  center_ = c;
  shapeChanged();
}

void CapsuleCollider::setRadius(float r) {
  radius_ = std::isfinite(r) ? std::fabs(r) : 0.f;
  shapeChanged();
}

void CapsuleCollider::setHeight(float h) {
  height_ = std::isfinite(h) ? std::fabs(h) : 0.f;
  shapeChanged();
}

void CapsuleCollider::setDirection(Axis a) {
  direction_ = a;
  shapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::buildShape(const Vec3& scale, bool) const {
  float r = 0, straight = 0;
  dimensions(radius_, height_, direction_, scale, r, straight);
  switch (direction_) {
    case Axis::X:
      return std::make_unique<btCapsuleShapeX>(r, straight);
    case Axis::Z:
      return std::make_unique<btCapsuleShapeZ>(r, straight);
    case Axis::Y:
      break;
  }
  return std::make_unique<btCapsuleShape>(r, straight);
}

float CapsuleCollider::volume(const Vec3& scale) const {
  float r = 0, straight = 0;
  dimensions(radius_, height_, direction_, scale, r, straight);
  // The two half-sphere caps add up to one full sphere.
  return kPi * r * r * straight + 4.f / 3.f * kPi * r * r * r;
}

}  // namespace offroad
