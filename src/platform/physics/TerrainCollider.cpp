#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/detail/BulletMath.h"

namespace offroad {

namespace {

struct HeightSamples {
  std::vector<float> metres;
};

// Bullet's height field only points at its samples; this one owns them. Bullet centres the field on its
// origin, half-way up its height range.
class OwnedHeightfield final : private HeightSamples, public btHeightfieldTerrainShape {
 public:
  OwnedHeightfield(int resolution, std::vector<float> samples, float maxHeight)
      : HeightSamples{std::move(samples)},
        btHeightfieldTerrainShape(resolution, resolution, metres.data(), 0.f, maxHeight, 1, false) {}
};

}  // namespace

Terrain* TerrainCollider::terrain() const {
  if (Terrain* t = terrain_.get()) return t;
  return hasGameObject() ? gameObject().getComponent<Terrain>() : nullptr;
}

void TerrainCollider::setTerrain(Terrain* t) {
  terrain_.reset(t);
  shapeChanged();
}

std::unique_ptr<btCollisionShape> TerrainCollider::buildShape(const Vec3&, bool) const {
  const Terrain* t = terrain();
  if (!t) return nullptr;
  const TerrainData& d = t->data();
  const int n = d.heightmapResolution;
  std::vector<float> metres(d.heights.size());
  for (size_t i = 0; i < metres.size(); ++i) metres[i] = d.heights[i] * d.size.y;
  auto shape = std::make_unique<OwnedHeightfield>(n, std::move(metres), d.size.y);
  shape->setLocalScaling(
      btVector3(d.size.x / static_cast<float>(n - 1), 1.f, d.size.z / static_cast<float>(n - 1)));
  return shape;
}

Vec3 TerrainCollider::shapeOffset(const Vec3&) const {
  const Terrain* t = terrain();
  return t ? t->size() * 0.5f : Vec3{};
}

}  // namespace offroad
