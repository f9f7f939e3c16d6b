// The fastest vehicle flat out down the test track's straight, over a kerb and off a kicker ramp, then into
// a wall: at well over 200 km/h it covers more than a metre in a physics step, yet at no step does a wheel's
// tread or a corner of its body sink into the face under it, and it never comes out through the wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "level/vehicle/VehicleFixture.h"
#include "platform/math/MathUtil.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"

using namespace offroad;
using offroad::testing::VehicleFixture;

namespace {

GameObject& block(Scene& s, const char* name, const Vec3& centre, const Vec3& size, const Quat& turn) {
  GameObject& o = s.createObject(name);
  o.transform().setPositionAndRotation(centre, turn);
  o.addComponent<BoxCollider>().setSize(size);
  return o;
}

// Height of the ground's top face at (x, z) on the straight: the flat road at 0, the kerb's top across
// its width, or the kicker's sloping face, whichever is highest there.
struct Course {
  static constexpr float kKerbZ = 1300, kKerbDepth = 0.6f, kKerbHeight = 0.2f;
  static constexpr float kRampZ = 1600, kRampRise = 1.2f, kRampDegrees = 10;
  static constexpr float kWallZ = 2200;
  float x = 0;    // the straight's centre line
  float halfWidth = 7;

  float rampLength() const { return kRampRise / std::sin(kRampDegrees * kDegToRad); }
  float surface(const Vec3& p) const {
    if (std::fabs(p.x - x) > halfWidth) return 0;
    float top = 0;
    if (std::fabs(p.z - kKerbZ) <= kKerbDepth / 2) top = kKerbHeight;
    const float run = rampLength() * std::cos(kRampDegrees * kDegToRad);
    if (p.z >= kRampZ && p.z <= kRampZ + run) top = std::max(top, (p.z - kRampZ) * std::tan(kRampDegrees * kDegToRad));
    return top;
  }
};

TEST(VehicleHighSpeed, NeverSinksIntoAKerbOrARampAndNeverPassesThroughAWall) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(150);  // the fastest vehicle
  Scene& s = v.f.scene();
  Course course;
  course.x = v.place().position().x;
  // A 20 cm kerb across the road, a 10 degree kicker rising 1.2 m, and a 1 m thick wall.
  block(s, "Kerb", {course.x, Course::kKerbHeight / 2, Course::kKerbZ}, {14, Course::kKerbHeight, Course::kKerbDepth},
        Quat::identity());
  // The kicker is a 1 m thick slab turned nose-up about its centre, placed so its top face starts at the road
  // at kRampZ and rises kRampRise over its length.
  const float angle = Course::kRampDegrees * kDegToRad, length = course.rampLength();
  const Vec3 faceMiddle{course.x, Course::kRampRise / 2, Course::kRampZ + length * std::cos(angle) / 2};
  const Vec3 downFromFace{0, -0.5f * std::cos(angle), 0.5f * std::sin(angle)};
  block(s, "Kicker", faceMiddle + downFromFace, {14, 1, length}, Quat::euler(-Course::kRampDegrees, 0, 0));
  block(s, "Wall", {course.x, 1.5f, Course::kWallZ + 0.5f}, {40, 3, 1}, Quat::identity());

  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  v.axis("Vertical", 1);
  std::vector<WheelCollider*> wheels = c.gameObject().getComponentsInChildren<WheelCollider>();
  ASSERT_EQ(wheels.size(), 4u);
  BoxCollider* hull = c.gameObject().getComponent<BoxCollider>();
  ASSERT_NE(hull, nullptr);
  // Deepest any wheel's tread or any corner of the hull got below the face under it, metres, and where.
  float deepestWheel = 0, deepestHull = 0, wheelAtZ = 0, hullAtZ = 0;
  float fastestAtKerb = 0, fastestAtRamp = 0, fastestAtWall = 0, furthest = 0;
  const float took = v.until(
      [&] {
        const Vec3 p = v.place().position();
        const float speed = v.body().velocity().length();
        if (p.z < Course::kKerbZ) fastestAtKerb = speed;
        if (p.z < Course::kRampZ) fastestAtRamp = speed;
        if (p.z < Course::kWallZ - 5) fastestAtWall = speed;
        // The crash into the wall may crumple the nose and dig the wheels in: the ground is checked up to
        // there.
        const bool beforeWall = p.z < Course::kWallZ - 6;
        for (WheelCollider* w : wheels) {
          // The tyre with its suspension fully compressed: below the face, the wheel has gone past its bump
          // stop into the ground (the drawn wheel, placed on the ground by its own ray, would hide it).
          const Vec3 mount = w->transform().transformPoint(w->center);
          const float depth = course.surface(mount) - (mount.y - w->radius);
          if (depth > deepestWheel && beforeWall) {
            deepestWheel = depth;
            wheelAtZ = mount.z;
          }
        }
        const Transform& t = hull->transform();
        const Vec3 half = hull->size() * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
          const Vec3 local = hull->center() + Vec3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                                   corner & 4 ? half.z : -half.z};
          const Vec3 at = t.transformPoint(local);
          const float depth = course.surface(at) - at.y;
          if (depth > deepestHull && beforeWall) {
            deepestHull = depth;
            hullAtZ = at.z;
          }
        }
        furthest = std::max(furthest, p.z);
        // Done once it has hit the wall and nearly stopped (or has gone on past it).
        return p.z > Course::kWallZ + 10 || (p.z > Course::kWallZ - 10 && speed < 2);
      },
      80);
  ASSERT_GT(took, 0) << "never reached the wall";
  // Flat out (its top speed is 228 km/h, 63 m/s): well over a metre a step at each obstacle.
  EXPECT_GT(fastestAtKerb, 55.f) << "m/s reaching the kerb";
  EXPECT_GT(fastestAtRamp, 55.f) << "m/s reaching the kicker";
  EXPECT_GT(fastestAtWall, 55.f) << "m/s just before the wall";
  // No wheel past its bump stop and no corner of the hull ever more than 3 cm into the face under it, at any
  // step.
  EXPECT_LT(deepestWheel, 0.03f) << "a wheel sank into the ground at z = " << wheelAtZ;
  EXPECT_LT(deepestHull, 0.03f) << "the hull sank into the ground at z = " << hullAtZ;
  // Stopped at the wall's near face (the body's half length, 2.2 m, from it at most, less a crumple).
  EXPECT_LT(furthest, Course::kWallZ) << "went through the wall";
}

}  // namespace
