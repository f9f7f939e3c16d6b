#pragma once
#include "platform/physics/Collider.h"

namespace offroad {

/// A sphere centred at `center`; a non-uniform scale takes its largest component.
class SphereCollider final : public Collider {
 public:
  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  /// Metres, >= 0.
  float radius() const { return radius_; }
  void setRadius(float r);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeOffset(const Vec3& scale) const override { return offroad::scale(center_, scale); }
  float volume(const Vec3& scale) const override;

 private:
  Vec3 center_{};
  float radius_ = 0.5f;
};

}  // namespace offroad
