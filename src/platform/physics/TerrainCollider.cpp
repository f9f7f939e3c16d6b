/*
 * Turns a terrain's normalised samples into a collision shape in metres, taking the terrain set
 * explicitly or else the one on the same object; with neither, no shape is built.
 */
#include "platform/physics/TerrainCollider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Terrain.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/TerrainShape.h"

namespace offroad {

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
  // n samples span n - 1 gaps, hence the divisor for the spacing.
  return std::make_unique<TerrainShape>(n, std::move(metres), d.size.y, d.size.x / static_cast<float>(n - 1),
                                        d.size.z / static_cast<float>(n - 1));
}

Vec3 TerrainCollider::shapeOffset(const Vec3&) const {
  const Terrain* t = terrain();
  // The terrain's position is its corner, so half the size leads to its middle: 100 x 10 x 100
  // gives (50, 5, 50).
  return t ? t->size() * 0.5f : Vec3{};
}

}  // namespace offroad
