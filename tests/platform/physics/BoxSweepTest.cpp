// When a moving box first touches a box standing still: against the road slab kilometres long, the car's
// hull landing steeply, a box sliding past or away, one already touching, and a box turned edge-on.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/detail/BoxSweep.h"

namespace offroad::testing {
namespace {

btTransform at(float x, float y, float z) {
  return btTransform(btQuaternion::getIdentity(), btVector3(x, y, z));
}

TEST(BoxSweepTest, MeetsTheFirstFaceOnTheWayWithItsNormal) {
  // The obstacle: a slab 160 m wide, 1 m thick and 2.2 km long whose top lies at y = 0, centred 1000 m ahead.
  const btTransform slab = at(0, -0.5f, 1000);
  const btVector3 slabHalf(80, 0.5f, 1100);
  const struct {
    const char* what;
    btTransform pose;
    btVector3 move;
    bool hits;
    float fraction;
    btVector3 normal;
  } cases[] = {
      // The hull's lowest face 5 cm above the road 1765 m out, falling 25 cm while covering 1.22 m: it
      // touches a fifth of the way.
      {"landing far out", at(0, 0.35f, 1765), {0, -0.25f, 1.22f}, true, 0.2f, {0, 1, 0}},
      // Into the slab's near end (z = -100) head-on from 2 m before it.
      {"into the end face", at(0, -0.5f, -104), {0, 0, 4}, true, 0.5f, {0, 0, -1}},
      {"sliding along above it", at(0, 0.31f, 500), {0, 0, 1.2f}, false, 1, {0, 1, 0}},
      {"falling short of it", at(0, 1.3f, 500), {0, -0.5f, 0}, false, 1, {0, 1, 0}},
      {"resting on it, lifting off", at(0, 0.29f, 500), {0, 0.1f, 1}, false, 1, {0, 1, 0}},
      {"resting on it, pressed in", at(0, 0.29f, 500), {0, -0.1f, 1}, true, 0, {0, 1, 0}},
  };
  const btVector3 hull(1, 0.3f, 2);
  for (const auto& c : cases) {
    BoxSweepHit hit;
    ASSERT_EQ(sweepBoxAgainstBox(c.pose, hull, c.move, slab, slabHalf, hit), c.hits) << c.what;
    if (!c.hits) continue;
    EXPECT_NEAR(hit.fraction, c.fraction, 1e-4f) << c.what;
    EXPECT_NEAR(hit.normal.distance(c.normal), 0, 1e-5f) << c.what;
  }
}

TEST(BoxSweepTest, ATurnedBoxMeetsOnItsEdge) {
  // A unit cube turned 45 degrees about z stands on its edge, which reaches sqrt(2) / 2 below its centre;
  // it falls 1 m from 1.2 m above a floor whose top is at y = 0, so it touches after 1.2 - 0.7071 m.
  const btTransform turned(btQuaternion(btVector3(0, 0, 1), static_cast<float>(M_PI / 4)),
                           btVector3(0, 1.2f, 0));
  BoxSweepHit hit;
  ASSERT_TRUE(sweepBoxAgainstBox(turned, {0.5f, 0.5f, 0.5f}, {0, -1, 0}, at(0, -1, 0), {10, 1, 10}, hit));
  EXPECT_NEAR(hit.fraction, 1.2f - std::sqrt(2.f) / 2, 1e-4f);
  EXPECT_NEAR(hit.normal.distance(btVector3(0, 1, 0)), 0, 1e-5f);
}

}  // namespace
}  // namespace offroad::testing
