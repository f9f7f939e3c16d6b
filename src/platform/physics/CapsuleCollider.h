#pragma once
#include "platform/physics/Collider.h"

namespace offroad {

/// A capsule (cylinder with half-sphere caps) along one local axis.
class CapsuleCollider final : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  /// Metres, >= 0.
  float radius() const { return radius_; }
  void setRadius(float r);
  /// Total length including both caps, metres; never less than 2 x radius in effect.
  float height() const { return height_; }
  void setHeight(float h);
  Axis direction() const { return direction_; }
  void setDirection(Axis a);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeOffset(const Vec3& scale) const override { return offroad::scale(center_, scale); }
  float volume(const Vec3& scale) const override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
  float height_ = 2;
  Axis direction_ = Axis::Y;
};

}  // namespace offroad
