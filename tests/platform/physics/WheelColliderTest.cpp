/*
 * Drives a four-wheeled test vehicle through the physics step and checks what its wheel colliders
 * report and what the body does. Most tests build a floor and a vehicle, simulate until the
 * suspension has settled, change torque, brake, steering or velocity, simulate again and compare
 * with bounds worked out from mass, radius and travel. Wheels 0 and 1 are the steered front pair,
 * 2 and 3 the driven rear pair. The friction curve is also tested on its own, and a final test
 * runs one drive repeatedly to show that equal inputs give bit-identical motion.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/math/MathUtil.h"

namespace offroad::testing {
namespace {

using WheelColliderTest = PhysicsFixture;

TEST(WheelFrictionCurveTest, PassesSmoothlyThroughItsPoints) {
  const WheelFrictionCurve c{0.4f, 1, 0.8f, 0.5f, 1};
  // Up to the extremum the curve is s x (2 - s) with s = slip / 0.4, so slip 0.2 gives 0.5 x 1.5 =
  // 0.75. Between the joints it eases down, passing 0.75 halfway, and stays at 0.5 after that. A
  // negative slip gives the same value as its positive twin.
  struct Case {
    float slip, value;
  } cases[] = {{0, 0}, {0.2f, 0.75f}, {0.4f, 1}, {0.6f, 0.75f}, {0.8f, 0.5f}, {3, 0.5f}, {-0.4f, 1}};
  for (const Case& k : cases) EXPECT_NEAR(c.evaluate(k.slip), k.value, 1e-5f) << k.slip;
  // No kinks at the two joints.
  for (float at : {0.4f, 0.8f}) EXPECT_NEAR(c.evaluate(at - 1e-3f), c.evaluate(at + 1e-3f), 2e-5f) << at;
}

TEST_F(WheelColliderTest, AVehicleAtRestStandsStill) {
  createFloor();
  // Turned, so that no axis lines up with the world's.
  Vehicle v = createVehicle({3, 0.8f, -2}, 30);
  simulate(3);
  const Vec3 settled = v.body->position();
  float largest = 0;
  // 100 steps of 0.02 s, looking at the speed after each one, so a brief twitch counts as well as
  // a steady creep.
  for (int i = 0; i < 100; ++i) {
    simulate(0.02f);
    largest = std::max(largest, v.body->velocity().length());
  }
  // Measured: 6e-7 m/s at most, and no movement at all.
  EXPECT_LT(largest, 1e-5f) << "creep after settling, m/s";
  EXPECT_LT(distance(v.body->position(), settled), 2e-4f);
  for (WheelCollider* w : v.wheels) {
    WheelHit hit;
    ASSERT_TRUE(w->getGroundHit(hit));
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    // 1200 x 9.81 / 4 = 2943 N. The wide margin leaves room for front and rear axles that don't
    // carry equal loads.
    EXPECT_NEAR(hit.force, 1200 * 9.81f / 4, 600) << "about a quarter of the weight";
    EXPECT_EQ(hit.collider, scene().find("floor")->getComponent<Collider>());
    Vec3 centre;
    Quat rotation;
    w->getWorldPose(centre, rotation);
    EXPECT_NEAR(centre.y, 0.35f, 1e-3f) << "the wheel centre sits a radius above the ground";
  }
}

TEST_F(WheelColliderTest, SettingsChangedBetweenStepsTakeEffect) {
  createFloor();
  Vehicle v = createVehicle({0, 0.8f, 0});
  simulate(3);
  float height = v.body->position().y;
  // Each change, then the body settles where it makes it stand, metres higher (the travel is 0.2 m).
  const struct {
    const char* what;
    void (*change)(WheelCollider&);
    // Measured from where the previous case left the body, since the changes add up. Going from
    // 0.5 to 0.9 of a 0.2 m travel lowers it by 0.4 x 0.2 = 0.08; the last row goes from radius
    // 0.45 to 0.5, a rise of 0.05.
    float rise;
  } cases[] = {
      {"resting at 90 % of the travel instead of half",
       [](WheelCollider& w) { w.suspensionSpring.targetPosition = 0.9f; }, -0.08f},
      {"a radius of 0.45 m instead of 0.35", [](WheelCollider& w) { w.radius = 0.45f; }, 0.1f},
      {"a radius that is not a number (the default 0.5 m)", [](WheelCollider& w) { w.radius = NAN; }, 0.05f},
  };
  for (const auto& c : cases) {
    for (WheelCollider* w : v.wheels) c.change(*w);
    simulate(3);
    EXPECT_NEAR(v.body->position().y - height, c.rise, 0.005f) << c.what;
    height = v.body->position().y;
  }
}

TEST_F(WheelColliderTest, HoldsOnATenDegreeSlopeWithTheRearBrakes) {
  struct Case {
    const char* what;
    float rearBrake;
    bool holds;
  } cases[] = {{"hand brake on the rear wheels", 5000, true}, {"no brake", 0, false}};
  float x = 0;
  for (const Case& c : cases) {
    createFloor(400, -10);
    Vehicle v = createVehicle({x, 0.8f, 0});
    x += 10;
    v.body->transform().setRotation(Quat::euler(-10, 0, 0));
    // The slope pulls with 1200 x 9.81 x sin 10° = about 2040 N, while 5000 N m at a 0.35 m radius
    // could resist some 14000 N per wheel. The brakes therefore keep the wheels locked, and tyre
    // grip has to do the holding.
    v.wheels[2]->brakeTorque = v.wheels[3]->brakeTorque = c.rearBrake;
    simulate(2);
    const Vec3 settled = v.body->position();
    simulate(3);
    const float moved = distance(v.body->position(), settled);
    if (c.holds) {
      EXPECT_LT(moved, 0.01f) << c.what;
      EXPECT_LT(v.body->velocity().length(), 0.01f) << c.what;
      // Exactly zero, not merely small: a braked wheel at rest must not keep a residual spin.
      EXPECT_EQ(v.wheels[2]->rpm(), 0.f) << c.what;
    } else {
      EXPECT_GT(moved, 1.f) << c.what << ": the slope is real";
    }
    // Vehicle and floor both go, because the next case builds its own floor and looks it up by the
    // same name.
    scene().removeObject(v.body->gameObject());
    scene().removeObject(*scene().find("floor"));
    engine.frame(0.02f);
  }
}

TEST_F(WheelColliderTest, MotorTorqueDrivesAndSteeringTurns) {
  createFloor(1000);
  Vehicle v = createVehicle({0, 0.8f, 0});
  simulate(1);
  // Two wheels at 800 / 0.35 push with about 4570 N, or 3.8 m/s² for 1200 kg. That would give some
  // 11 m/s after 3 s, so the bound of 7 allows for slip and for spinning up the wheels.
  v.wheels[2]->motorTorque = v.wheels[3]->motorTorque = 800;
  simulate(3);
  EXPECT_GT(v.body->velocity().z, 7.f);
  EXPECT_NEAR(v.body->position().x, 0, 0.05f);
  // The driven wheels turn with the ground (a small slip while they push).
  const float surface = v.wheels[2]->rpm() * 2 * 3.14159265f / 60 * 0.35f;
  // The driven wheels' surface may run 5 to 25 % faster than the ground; the undriven front wheels
  // below must match it within 2 %.
  EXPECT_NEAR(surface / v.body->velocity().z, 1.15f, 0.1f);
  const float frontSurface = v.wheels[0]->rpm() * 2 * 3.14159265f / 60 * 0.35f;
  EXPECT_NEAR(frontSurface / v.body->velocity().z, 1, 0.02f);

  v.wheels[0]->steerAngle = v.wheels[1]->steerAngle = 15;
  simulate(2);
  EXPECT_GT(v.body->angularVelocity().y, 0.3f) << "positive steering turns right (clockwise seen from above)";
  EXPECT_GT(v.body->position().x, 2.f);
}

TEST_F(WheelColliderTest, SlipTellsRollingFromSpinningLockingAndSliding) {
  createFloor(2000);
  struct Case {
    const char* what;
    Vec3 startVelocity;
    float rearMotor, brake;
    int wheel;
    // Forward slip is positive when the wheel turns faster than the ground passes, and close to -1
    // when it stands still while the vehicle moves on.
    float minForward, maxForward, minSideways, maxSideways;
  } cases[] = {
      {"rolling freely at 20 m/s", {0, 0, 20}, 0, 0, 0, -0.05f, 0.05f, -0.01f, 0.01f},
      {"spinning under torque from rest", {}, 3000, 0, 2, 0.5f, 10, -0.05f, 0.05f},
      {"locked by the brake at 20 m/s", {0, 0, 20}, 0, 20000, 0, -1.01f, -0.5f, -0.05f, 0.05f},
      {"sliding sideways at 6 m/s", {6, 0, 0}, 0, 0, 0, -0.1f, 0.1f, 0.5f, 1.6f},
  };
  float x = -500;
  for (const Case& c : cases) {
    Vehicle v = createVehicle({x, 0.8f, 0});
    // Earlier vehicles stay in the scene, so each case gets a lane 50 m from the last.
    x += 50;
    simulate(1);
    v.body->setVelocity(c.startVelocity);
    // The sideways case skips this wait, as friction would use up its 6 m/s before the slip is
    // read.
    if (c.startVelocity.z > 0) simulate(1);  // let the wheels spin up to the ground speed
    v.wheels[2]->motorTorque = v.wheels[3]->motorTorque = c.rearMotor;
    for (WheelCollider* w : v.wheels) w->brakeTorque = c.brake;
    // Long enough for torque or brake to act, yet short enough that a car braking from 20 m/s is
    // still moving fast.
    simulate(0.2f);
    WheelHit hit;
    ASSERT_TRUE(v.wheels[c.wheel]->getGroundHit(hit)) << c.what;
    EXPECT_GE(hit.forwardSlip, c.minForward) << c.what;
    EXPECT_LE(hit.forwardSlip, c.maxForward) << c.what;
    EXPECT_GE(hit.sidewaysSlip, c.minSideways) << c.what;
    EXPECT_LE(hit.sidewaysSlip, c.maxSideways) << c.what;
  }
}

TEST_F(WheelColliderTest, StableAtNinetyMetresPerSecond) {
  createFloor(8000);
  Vehicle v = createVehicle({0, 0.8f, -3000});
  simulate(1);
  v.body->setVelocity({0, 0, 90});
  for (int i = 0; i < 150; ++i) {
    simulate(0.02f);
    // ASSERT stops at the first bad step and names it, instead of reporting every step that
    // follows. The bound on up.y below allows a tilt of about 8 degrees.
    for (WheelCollider* w : v.wheels) ASSERT_TRUE(w->isGrounded()) << "step " << i;
    ASSERT_GT(v.body->transform().up().y, 0.99f) << "step " << i;
  }
  EXPECT_GT(v.body->velocity().z, 80.f);
  EXPECT_LT(std::fabs(v.body->position().x), 1.f);
  EXPECT_LT(v.body->angularVelocity().length(), 0.05f);
}

TEST_F(WheelColliderTest, WheelsInTheAirHangAtFullTravelAndSpinFreely) {
  Vehicle v = createVehicle({0, 50, 0});
  // There is no floor in this test, so only the wheel's own inertia and damping oppose the torque.
  // The expected speed comes to about 7.8 rpm.
  v.wheels[0]->motorTorque = 10;
  simulate(0.1f);
  Vec3 centre;
  Quat rotation;
  v.wheels[0]->getWorldPose(centre, rotation);
  const Vec3 mount = v.wheels[0]->transform().position();
  EXPECT_NEAR(distance(centre, mount - v.wheels[0]->transform().up() * 0.2f), 0, 1e-4f);
  EXPECT_FALSE(v.wheels[0]->isGrounded());
  WheelHit untouched;
  // A marker value: when there is no contact, getGroundHit must return false and leave the
  // caller's struct as it was.
  untouched.force = -1;
  EXPECT_FALSE(v.wheels[0]->getGroundHit(untouched));
  EXPECT_EQ(untouched.force, -1);
  // 10 N m on 0.5 x 20 kg x 0.35^2 = 1.225 kg m^2, less a little damping, for 0.1 s.
  EXPECT_NEAR(v.wheels[0]->rpm(), 10 / 1.225f * 0.1f * 60 / (2 * 3.14159265f), 0.3f);
}

TEST_F(WheelColliderTest, AHardLandingBottomsOutOnTheBumpStopsAndSettlesLevel) {
  createFloor();
  // Placed near its rest height, this vehicle supplies the height that the dropped ones are
  // compared with at the end.
  Vehicle resting = createVehicle({-20, 0.8f, 0}, 0, "resting");
  // Dropped flat, and tipped to either side so that one side lands first.
  struct Case {
    const char* name;
    float rollDegrees;
  } cases[] = {{"flat", 0}, {"left side first", 8}, {"right side first", -8}};
  std::vector<Vehicle> dropped;
  for (size_t i = 0; i < std::size(cases); ++i) {
    dropped.push_back(createVehicle({20.f * static_cast<float>(i), 3, 0}, 0, cases[i].name));
    dropped.back().body->transform().setRotation(Quat::euler(0, 0, cases[i].rollDegrees));
  }
  float lowest[std::size(cases)];
  bool bottomed[std::size(cases)] = {};
  std::fill(std::begin(lowest), std::end(lowest), 1e9f);
  // Checked after each step, since a wheel may sit at the end of its travel for only a moment
  // during the landing.
  for (int step = 0; step < 150; ++step) {
    simulate(0.02f);
    for (size_t i = 0; i < std::size(cases); ++i) {
      lowest[i] = std::min(lowest[i], dropped[i].body->position().y);
      for (WheelCollider* w : dropped[i].wheels) {
        Vec3 centre;
        Quat rotation;
        w->getWorldPose(centre, rotation);
        // The wheel centre hangs below its mount by whatever travel is left, so a distance under 1
        // mm means that none is. The flag stays set once any wheel of that vehicle has got there.
        bottomed[i] |= w->isGrounded() && distance(centre, w->transform().position()) < 1e-3f;
      }
    }
  }
  const float restHeight = resting.body->position().y;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Vehicle& v = dropped[i];
    EXPECT_TRUE(bottomed[i]) << cases[i].name << ": a wheel used its whole travel";
    // The body's underside (0.3 m below its centre) never reached the floor: the bump stops held it.
    EXPECT_GT(lowest[i], 0.3f) << cases[i].name;
    EXPECT_NEAR(v.body->position().y, restHeight, 0.01f) << cases[i].name << ": settled at the rest height";
    EXPECT_LT(v.body->velocity().length(), 0.02f) << cases[i].name;
    const Vec3 up = v.body->rotation() * Vec3::up();
    // cos 0.2° is about 0.999994, so the body may lean by less than 0.2 degrees in any direction.
    EXPECT_GT(up.y, std::cos(0.2f * kDegToRad)) << cases[i].name << ": settled level";
  }
}

// Position and rotation bits of a driven, steered vehicle over 4 s, hashed.
uint64_t trajectoryHash(float steer) {
  // Each call has an engine of its own, so nothing such as cached contacts or leftover bodies can
  // pass from one run to the next.
  Engine engine;
  engine.scenes().registerScene("drive", [](Scene&) {});
  engine.scenes().loadNow("drive");
  Scene& scene = engine.scene();
  GameObject& floor = scene.createObject("floor");
  floor.addComponent<BoxCollider>().setSize({500, 2, 500});
  floor.transform().setPosition({0, -1, 0});
  GameObject& body = scene.createObject("body");
  body.transform().setPosition({0, 0.8f, 0});
  body.addComponent<BoxCollider>().setSize({2, 0.6f, 4});
  Rigidbody& rb = body.addComponent<Rigidbody>();
  rb.setMass(1200);
  std::vector<WheelCollider*> wheels;
  // Front left, front right, rear left, rear right; the loop below relies on this order when it
  // drives 2 and 3 and steers 0 and 1.
  for (const Vec3& p : {Vec3{-0.9f, -0.3f, 1.4f}, Vec3{0.9f, -0.3f, 1.4f}, Vec3{-0.9f, -0.3f, -1.4f},
                        Vec3{0.9f, -0.3f, -1.4f}}) {
    GameObject& w = scene.createObject("wheel", &body);
    w.transform().setLocalPosition(p);
    wheels.push_back(&w.addComponent<WheelCollider>());
    wheels.back()->radius = 0.35f;
  }
  uint64_t hash = 1469598103934665603ull;
  // Mixes in the raw bits, so even a difference in the last place of a float changes the input.
  // Because each value is folded into the running product, order counts too.
  auto mix = [&](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    hash = (hash ^ bits) * 1099511628211ull;
  };
  // 200 steps of 0.02 s: torque for the first 2.4 s, steering from step 61 on, coasting from step
  // 120 and braking from step 150. The run so covers driving, turning, rolling and stopping.
  for (int i = 0; i < 200; ++i) {
    wheels[2]->motorTorque = wheels[3]->motorTorque = i < 120 ? 1200.f : 0.f;
    for (WheelCollider* w : wheels) w->brakeTorque = i >= 150 ? 3000.f : 0.f;
    wheels[0]->steerAngle = wheels[1]->steerAngle = i > 60 ? steer : 0;
    engine.frame(0.02f);
    const Vec3 p = rb.position();
    const Quat q = rb.rotation();
    for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, wheels[2]->rpm()}) mix(f);
  }
  return hash;
}

TEST(WheelDeterminismTest, TheSameInputsGiveTheSameTrajectory) {
  const uint64_t first = trajectoryHash(12);
  EXPECT_EQ(trajectoryHash(12), first);
  // A thousandth of a degree more steering must change the hash; otherwise the equality above
  // could hold simply because the hash ignored the motion.
  EXPECT_NE(trajectoryHash(12.001f), first) << "the hash does see the trajectory";
}

}  // namespace
}  // namespace offroad::testing
