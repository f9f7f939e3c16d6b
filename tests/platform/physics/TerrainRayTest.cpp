// Our own ray test of the terrain's height field gives what Bullet's general one gives (the wheels and the
// scripts' ground rays use ours): the same crossing, either side of the surface, the same triangle split.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "platform/physics/detail/TerrainShape.h"

namespace offroad {
namespace {

struct Closest final : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
    if (r.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      normal = r.m_hitNormalLocal;
    }
    return m_closestHitFraction;
  }
  btVector3 normal{0, 0, 0};
};

TEST(TerrainRayTest, MatchesBulletsOwnRayTest) {
  // 9 x 9 samples, 2.5 m apart, up to 12 m high: a ridge, a pit and a step, so that cells tilt every way.
  const int n = 9;
  std::vector<float> heights;
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x)
      heights.push_back(4 + 3 * std::sin(x * 0.9f) * std::cos(z * 0.7f) + (x > 5 ? 2.f : 0.f));
  TerrainShape shape(n, heights, 12, 2.5f, 2.5f);
  btCollisionObject object;
  object.setCollisionShape(&shape);
  object.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0, 0)));

  std::mt19937 random(7);
  std::uniform_real_distribution<float> across(-11, 11), up(-7, 9), tilt(-0.3f, 0.3f);
  int hits = 0, handled = 0;
  for (int i = 0; i < 2000; ++i) {
    btVector3 from(across(random), up(random), across(random));
    // Mostly down to the ground, some slanted, some from below, a few long and across many cells.
    btVector3 dir(tilt(random), i % 7 == 0 ? 1.f : -1.f, tilt(random));
    float length = i % 11 == 0 ? 30.f : 3.f;
    if (i % 13 == 0) dir = btVector3(1, -0.05f, 0.4f);
    const btVector3 to = from + dir.normalized() * length;

    bool isHandled = false;
    float t = 0;
    btVector3 normal;
    const bool ours = shape.rayTest(from, to, isHandled, t, normal);
    if (!isHandled) continue;
    ++handled;
    Closest bullet;
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &object, &shape,
                                    object.getWorldTransform(), bullet);
    ASSERT_EQ(ours, bullet.hasHit()) << "ray " << i;
    if (!ours) continue;
    ++hits;
    EXPECT_NEAR(t, bullet.m_closestHitFraction, 2e-4f) << "ray " << i;
    EXPECT_NEAR(std::fabs(normal.dot(bullet.normal.normalized())), 1.f, 1e-3f) << "ray " << i;
  }
  EXPECT_GT(handled, 1900) << "nearly every ray is short enough for our own test";
  EXPECT_GT(hits, 300) << "the cases do reach the surface";
}

}  // namespace
}  // namespace offroad
