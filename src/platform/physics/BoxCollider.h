#pragma once
#include "platform/physics/Collider.h"

namespace offroad {

/// A box centred at `center` in the object's own frame.
class BoxCollider final : public Collider {
 public:
  /// Metres, in the object's own (unscaled) frame.
  Vec3 center() const { return center_; }
  void setCenter(const Vec3& c);
  /// Full edge lengths in metres, each >= 0 (negative values are taken as their size).
  Vec3 size() const { return size_; }
  void setSize(const Vec3& s);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeOffset(const Vec3& scale) const override { return offroad::scale(center_, scale); }
  float volume(const Vec3& scale) const override;

 private:
  Vec3 center_{};
  Vec3 size_ = Vec3::one();
};

}  // namespace offroad
