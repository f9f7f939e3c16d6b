// The fastest vehicle flat out down the test track's straight, over a kerb and off a kicker ramp, then into
// a wall: at well over 200 km/h it covers more than a metre in a physics step, yet its wheels and body
// never sink through the ground and it never comes out through the far side of the wall.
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

TEST(VehicleHighSpeed, NeverPassesThroughTheGroundAKerbARampOrAWall) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(150);
  Scene& s = v.f.scene();
  const float x = v.place().position().x;
  // A 20 cm kerb across the road, a 10 degree kicker rising 1.2 m, and a 1 m thick wall.
  constexpr float kKerbZ = 1300, kRampZ = 1600, kWallZ = 2200;
  block(s, "Kerb", {x, 0.1f, kKerbZ}, {14, 0.2f, 0.6f}, Quat::identity());
  const float rampLength = 1.2f / std::sin(10 * kDegToRad);
  block(s, "Kicker", {x, 0.6f - 0.5f, kRampZ + rampLength / 2}, {14, 1, rampLength}, Quat::euler(-10, 0, 0));
  block(s, "Wall", {x, 1.5f, kWallZ + 0.5f}, {40, 3, 1}, Quat::identity());

  ASSERT_GE(v.until([&] { return c.engineRunning && !c.engineStarting; }, 3), 0);
  v.axis("Vertical", 1);
  std::vector<WheelCollider*> wheels = c.gameObject().getComponentsInChildren<WheelCollider>();
  ASSERT_EQ(wheels.size(), 4u);
  BoxCollider* hull = c.gameObject().getComponent<BoxCollider>();
  ASSERT_NE(hull, nullptr);
  float fastest = 0, lowestBody = 1e9f, lowestWheel = 1e9f, furthest = 0, fastestAtWall = 0;
  const float took = v.until(
      [&] {
        const Vec3 p = v.place().position();
        const float speed = v.body().velocity().length();
        fastest = std::max(fastest, speed);
        if (p.z < kWallZ - 5) fastestAtWall = speed;
        lowestBody = std::min(lowestBody, hull->bounds().min().y);
        for (WheelCollider* w : wheels) {
          Vec3 centre;
          Quat turn;
          w->getWorldPose(centre, turn);
          lowestWheel = std::min(lowestWheel, centre.y);
        }
        furthest = std::max(furthest, p.z);
        // Done once it has hit the wall and nearly stopped (or has gone on past it).
        return p.z > kWallZ + 10 || (p.z > kWallZ - 10 && speed < 2);
      },
      80);
  ASSERT_GT(took, 0) << "never reached the wall; fastest " << fastest << " m/s";
  EXPECT_GT(fastestAtWall, 55.f) << "m/s just before the wall: the test wants more than a metre a step";
  // The body may touch the ground in the crash but never sinks into it; the wheels' centres stay above it.
  EXPECT_GT(lowestBody, -0.05f);
  EXPECT_GT(lowestWheel, 0.f);
  // Stopped at the wall's near face (the body's half length, 2.2 m, from it at most, less a crumple).
  EXPECT_LT(furthest, kWallZ) << "went through the wall";
}

}  // namespace
