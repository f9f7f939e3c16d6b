#pragma once
#include "platform/core/Handle.h"
#include "platform/physics/Collider.h"

namespace offroad {

class Terrain;

/// Collides with a Terrain's height field. Always static; follows the terrain's data when it changes.
class TerrainCollider final : public Collider {
 public:
  /// The terrain whose heights are used: the one set here, otherwise the Terrain on the same object.
  Terrain* terrain() const;
  void setTerrain(Terrain* t);

 protected:
  std::unique_ptr<btCollisionShape> buildShape(const Vec3& scale, bool convexOnly) const override;
  Vec3 shapeOffset(const Vec3& scale) const override;
  float volume(const Vec3&) const override { return 0; }
  bool isConcave() const override { return true; }

 private:
  friend class PhysicsWorld;
  Handle<Terrain> terrain_;
};

}  // namespace offroad
