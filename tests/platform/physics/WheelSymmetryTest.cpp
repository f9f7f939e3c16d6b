// A body's wheels are solved together, so no wheel is favoured by the order the wheels were added in: a
// left-right symmetric vehicle driven straight stays on its line, a mirrored set-up drives the mirrored path,
// and adding the wheels in another order drives the same path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace offroad::testing {
namespace {

/// The physics fixture's 1200 kg test vehicle (2 x 0.6 x 4 m box, wheels of radius 0.35 m at +-0.9 m across
/// and +-1.4 m along), and what may make it asymmetric.
struct Build {
  /// Centre of mass offset to the right, metres.
  float comRight = 0;
  /// Front wheels' steering angle, degrees (positive to the right).
  float steer = 0;
  /// Motor torque on each front and each rear wheel, newton-metres.
  float frontTorque = 0, rearTorque = 300;
  /// Grip stiffness (both directions) of the rear left wheel; the others have 1.
  float rearLeftGrip = 1;
  /// Every left-right placement mirrored (offset, steering and the weaker wheel change sides) while the
  /// wheels are still added left before right.
  bool mirrored = false;
  /// Wheels added rear right first instead of front left first.
  bool reversedOrder = false;
};

/// The vehicle's placement in its start frame: metres right of the start line and along it, heading in
/// degrees (positive turned right).
struct Sample {
  float x, z, yaw;
};

/// Drives the set-up from rest on a large flat floor for `seconds`, started turned by `yawDegrees` from +z,
/// and samples its placement every half second.
std::vector<Sample> drive(const Build& s, float seconds, float yawDegrees = 0) {
  Engine engine;
  engine.scenes().registerScene("physics", [](Scene&) {});
  engine.scenes().loadNow("physics");
  Scene& scene = engine.scene();
  GameObject& floor = scene.createObject("floor");
  floor.addComponent<BoxCollider>().setSize({4000, 2, 4000});
  floor.transform().setPosition({0, -1, 0});

  const float side = s.mirrored ? -1.f : 1.f;
  const Quat heading = Quat::euler(0, yawDegrees, 0);
  const Vec3 start{0, 0.6f, 0};
  GameObject& o = scene.createObject("vehicle");
  o.transform().setPositionAndRotation(start, heading);
  o.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
  Rigidbody& body = o.addComponent<Rigidbody>();
  body.setMass(1200);
  body.setCenterOfMass({side * s.comRight, -0.2f, 0});

  struct Corner {
    float x, z;
  };
  // Left is -x.
  std::vector<Corner> corners = {{-0.9f, 1.4f}, {0.9f, 1.4f}, {-0.9f, -1.4f}, {0.9f, -1.4f}};
  if (s.reversedOrder) std::reverse(corners.begin(), corners.end());
  for (const Corner& k : corners) {
    GameObject& w = scene.createObject("wheel", &o);
    w.transform().setLocalPosition({k.x, -0.3f, k.z});
    WheelCollider& wc = w.addComponent<WheelCollider>();
    wc.radius = 0.35f;
    wc.suspensionDistance = 0.2f;
    wc.suspensionSpring = {35000, 4500, 0.5f};
    const bool front = k.z > 0;
    if (!front && k.x * side < 0)
      wc.forwardFriction.stiffness = wc.sidewaysFriction.stiffness = s.rearLeftGrip;
    wc.motorTorque = front ? s.frontTorque : s.rearTorque;
    wc.steerAngle = front ? side * s.steer : 0;
  }

  std::vector<Sample> samples;
  const Quat toStart = heading.inverse();
  const float dt = engine.time().fixedDeltaTime;
  const int steps = static_cast<int>(std::lround(seconds / dt));
  const int every = static_cast<int>(std::lround(0.5f / dt));
  for (int i = 1; i <= steps; ++i) {
    engine.frame(dt);
    if (i % every) continue;
    const Vec3 p = toStart * (body.position() - start);
    const Vec3 forward = toStart * (body.rotation() * Vec3::forward());
    samples.push_back({p.x, p.z, std::atan2(forward.x, forward.z) * kRadToDeg});
  }
  return samples;
}

TEST(WheelSymmetryTest, ASymmetricVehicleDrivenStraightStaysOnItsLine) {
  struct Case {
    const char* name;
    Build setup;
    float yawDegrees;
  } cases[] = {
      {"rear-wheel drive", {}, 0},
      {"rear-wheel drive, turned", {}, 30},
      {"front-wheel drive, turned", {.frontTorque = 350, .rearTorque = 0}, -50},
      {"four-wheel drive", {.frontTorque = 200, .rearTorque = 200}, 0},
  };
  for (const Case& k : cases) {
    const std::vector<Sample> path = drive(k.setup, 40, k.yawDegrees);
    float worstX = 0, worstYaw = 0;
    for (const Sample& s : path) {
      worstX = std::max(worstX, std::fabs(s.x));
      worstYaw = std::max(worstYaw, std::fabs(s.yaw));
    }
    ASSERT_FALSE(path.empty());
    EXPECT_GT(path.back().z, 500) << k.name << ": a long run";
    EXPECT_LT(worstX, 0.03f) << k.name << ": metres off the line over " << path.back().z << " m";
    EXPECT_LT(worstYaw, 0.05f) << k.name << ": degrees off the heading";
  }
}

TEST(WheelSymmetryTest, AMirroredSetUpDrivesTheMirroredPathAndWheelOrderChangesNothing) {
  struct Case {
    const char* name;
    Build first, second;
    /// The second path is the first mirrored (else the same).
    bool mirror;
    float seconds;
  } cases[] = {
      {"centre of mass off to the side",
       {.comRight = 0.12f},
       {.comRight = 0.12f, .mirrored = true},
       true,
       30},
      {"steering",
       {.steer = 2, .rearTorque = 180},
       {.steer = 2, .rearTorque = 180, .mirrored = true},
       true,
       20},
      {"a weaker rear wheel, four-wheel drive",
       {.frontTorque = 250, .rearTorque = 250, .rearLeftGrip = 0.6f},
       {.frontTorque = 250, .rearTorque = 250, .rearLeftGrip = 0.6f, .mirrored = true},
       true,
       30},
      {"wheels added in reverse order",
       {.comRight = 0.12f, .steer = 2},
       {.comRight = 0.12f, .steer = 2, .reversedOrder = true},
       false,
       20},
  };
  for (const Case& k : cases) {
    const std::vector<Sample> a = drive(k.first, k.seconds), b = drive(k.second, k.seconds);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    const float sign = k.mirror ? -1.f : 1.f;
    float worstPlace = 0, worstYaw = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      worstPlace = std::max({worstPlace, std::fabs(a[i].x - sign * b[i].x), std::fabs(a[i].z - b[i].z)});
      worstYaw = std::max(worstYaw, std::fabs(deltaAngle(sign * b[i].yaw, a[i].yaw)));
    }
    EXPECT_GT(std::hypot(a.back().x, a.back().z), 100) << k.name << ": a long run";
    EXPECT_LT(worstPlace, 0.02f) << k.name << ": metres apart (ends at " << a.back().x << ", " << a.back().z
                                 << " and " << b.back().x << ", " << b.back().z << ")";
    EXPECT_LT(worstYaw, 0.05f) << k.name << ": degrees apart";
  }
}

}  // namespace
}  // namespace offroad::testing
