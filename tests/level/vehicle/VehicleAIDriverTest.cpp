// The AI driver: its rules on plain numbers, then the driver on a hand-built vehicle (rays, navigator, course
// errors, brake zones) and on the test track (it drives itself through a course along the straight).
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "level/vehicle/BrakeZone.h"
#include "level/vehicle/VehicleAIDriver.h"
#include "level/vehicle/VehicleFixture.h"
#include "level/vehicle/VehicleRig.h"
#include "level/vehicle/WaypointCourse.h"
#include "platform/core/DebugDraw.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"

namespace offroad::testing {
namespace {

using D = VehicleAIDriver;

// A ray adds 1 - distance / length, halved for the wide rays and negative for rays on the right,
// so the push is away from the obstacle. TightRight at 5 of 20 m gives -(1 - 0.25) = -0.75;
// WideRight at 10 of 20 m gives -(1 - 0.5) / 2 = -0.25.
TEST(VehicleAIDriverRules, RayContributionFallsWithDistance) {
  struct Case {
    D::Ray ray;
    float distance, length, expected;
  } cases[] = {
      {D::TightRight, 5, 20, -0.75f}, {D::WideRight, 10, 20, -0.25f}, {D::WideLeft, 10, 20, 0.25f},
      {D::TightLeft, 0, 20, 1},       {D::SideRight, 3, 3, 0},        {D::SideLeft, 1.5f, 3, 0.5f},
      {D::WideLeft, 30, 20, 0},  // beyond the length (cannot count in play) never turns the sign
  };
  for (const Case& c : cases)
    EXPECT_NEAR(D::rayContribution(c.ray, c.distance, c.length), c.expected, 1e-5f) << c.ray << " at " << c.distance;
  // Angles are degrees from forward, positive to the right, so a left ray has a negative angle
  // while its contribution is positive.
  EXPECT_EQ(D::rayAngle(D::WideRight), 25);
  EXPECT_EQ(D::rayAngle(D::TightLeft), -7);
  EXPECT_EQ(D::rayAngle(D::SideRight), 90);
}

TEST(VehicleAIDriverRules, RaysDecideWhetherTheCourseIsIgnored) {
  // Course steering 0.4 to the right; what the driver steers in the next step with these rays.
  struct Case {
    const char* what;
    // Both arrays are indexed by ray: in the rows, wide right is at 0, wide left at 1 and tight
    // right at 2.
    bool counted[D::kRayCount];
    float contribution[D::kRayCount];
    float newInputSteer;
    bool raycasting, ignore;
    float steer;
  } cases[] = {
      {"tight right at 5 m", {false, false, true, false, false, false}, {0, 0, -0.75f, 0, 0, 0}, -0.75f, true, true,
       -0.75f},
      {"wide right at 10 m", {true, false, false, false, false, false}, {-0.25f, 0, 0, 0, 0, 0}, -0.25f, true, false,
       0.15f},
      {"equal wide rays", {true, true, false, false, false, false}, {-0.3f, 0.3f, 0, 0, 0, 0}, 0, true, false, 0.4f},
      {"nothing counts", {}, {-0.9f, 0, 0, 0, 0, 0}, 0, false, false, 0.4f},
      {"exactly 0.5 keeps the course", {false, true, false, false, false, false}, {0, 0.5f, 0, 0, 0, 0}, 0.5f, true,
       false, 0.9f},
  };
  for (const Case& c : cases) {
    // Only contributions whose ray counted are summed, so the -0.9 in "nothing counts" is dropped.
    // Two opposite rays may cancel to 0, yet raycasting stays true because rays did count.
    const D::RayOutcome out = D::combineRays(c.counted, c.contribution);
    EXPECT_NEAR(out.newInputSteer, c.newInputSteer, 1e-6f) << c.what;
    EXPECT_EQ(out.raycasting, c.raycasting) << c.what;
    // The limit is strict: a sum of -0.75 drops the course, a sum of exactly 0.5 still keeps it.
    EXPECT_EQ(out.ignoreWaypointNow, c.ignore) << c.what;
    // The course steering is added unless it is ignored: 0.4 - 0.25 = 0.15 for the wide ray, but
    // -0.75 alone for the tight one. The third argument is the reversing flag, off here.
    EXPECT_NEAR(D::driverSteer(0.4f, out.newInputSteer, false, out.ignoreWaypointNow), c.steer, 1e-6f) << c.what;
  }
}

TEST(VehicleAIDriverRules, SteeringMirrorsWhileReversingAndStaysInRange) {
  EXPECT_NEAR(D::driverSteer(0.4f, -0.2f, true, true), -0.2f, 1e-6f);  // -s - n, even when ignoring the course
  // The sum 1.7 is cut to full lock.
  EXPECT_NEAR(D::driverSteer(0.9f, 0.8f, false, false), 1, 1e-6f);
  // Reversing flips both parts before they are added: 0.9 - 0.8 = 0.1.
  EXPECT_NEAR(D::driverSteer(-0.9f, 0.8f, true, false), 0.1f, 1e-6f);
  EXPECT_NEAR(D::driverSteer(0, -1.6f, false, true), -1, 1e-6f);
  // The sideways share is multiplied by 1.5 and then held within -1 to 1, so -3 gives -4.5 and
  // ends at -1.
  EXPECT_FLOAT_EQ(D::courseSteer(0.5f), 0.75f);
  EXPECT_FLOAT_EQ(D::courseSteer(-3), -1);
}

// The arguments are the sideways and forward parts of the direction to the waypoint. With the rule
// for points ahead, 0.05 sideways would steer only 0.075 and the vehicle would hardly turn, so
// behind it only the side counts, and 0 must still pick one.
TEST(VehicleAIDriverRules, AWayBehindTheVehicleTurnsItRoundAtFullLock) {
  EXPECT_FLOAT_EQ(D::courseSteerToward(0.2f, 0.98f), 0.3f);   // ahead: 1.5 x sideways
  EXPECT_FLOAT_EQ(D::courseSteerToward(-0.2f, -0.98f), -1);   // behind on the left
  EXPECT_FLOAT_EQ(D::courseSteerToward(0.05f, -1), 1);        // behind on the right
  EXPECT_FLOAT_EQ(D::courseSteerToward(0, -1), 1);            // straight behind: turn right
}

// The arguments are hit distance, ray length and speed. A distance of 0 stands for no hit, not for
// contact. At 6 of 20 m the formula gives 0.7 x 1.5 = 1.05, which is cut to 1, and there the
// exception for slow vehicles no longer applies.
TEST(VehicleAIDriverRules, SomethingMovingStraightAheadIsBrakedFor) {
  EXPECT_FLOAT_EQ(D::obstacleBrake(0, 20, 60), 0);       // nothing ahead
  EXPECT_FLOAT_EQ(D::obstacleBrake(15, 20, 60), 0.375f); // (1 - 15/20) x 1.5
  EXPECT_FLOAT_EQ(D::obstacleBrake(10, 20, 60), 0.75f);
  EXPECT_FLOAT_EQ(D::obstacleBrake(10, 20, 8), 0);       // slow already: creep on
  EXPECT_FLOAT_EQ(D::obstacleBrake(6, 20, 2), 1);        // within a third of the ray: held still
}

// In a zone the brake is the excess over the zone speed as a share of it, (75 - 50) / 50 = 0.5,
// cut at 1, and the throttle is the share still missing, (50 - 40) / 50 = 0.2. Outside a zone only
// sharp steering brakes: 0.8 brakes by 0.2 at speed 30 but not at 20.
TEST(VehicleAIDriverRules, BrakeAndThrottleInAndOutOfBrakeZones) {
  struct Case {
    bool inZone;
    // The brake works from the final steer, the throttle from its two parts, courseSteer and
    // newInputSteer, so a row sets just the ones it needs.
    float zoneSpeed, speed, steer, courseSteer, newInputSteer;
    bool changingGear;
    float brake, motor;
  } cases[] = {
      {true, 50, 40, 0, 0, 0, false, 0, 0.2f},   {true, 50, 75, 0, 0, 0, false, 0.5f, 0},
      {true, 50, 100, 0, 0, 0, false, 1, 0},     {true, 50, 160, 0, 0, 0, false, 1, 0},
      {false, 0, 30, 0.8f, 0, 0, false, 0.2f, 1}, {false, 0, 20, 0.8f, 0, 0, false, 0, 1},
      {false, 0, 5, 0, 0.9f, 0.6f, false, 0, 1},  // slow: full throttle whatever the steering
      {false, 0, 30, 0, 0.2f, 0.4f, false, 0, 0.6f}, {false, 0, 30, 0, 0.9f, 0, false, 0, 0.5f},
      {false, 0, 30, 0, 0.9f, 1.6f, false, 0, -0.3f},  // not limited further
      {true, 50, 10, 0, 0, 0, true, 0, 0},             // changing gear: no throttle
      {true, 0, 10, 0, 0, 0, false, 1, 0},             // a zone asking for 0: stop, no division by zero
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(D::driverBrake(c.inZone, c.zoneSpeed, c.speed, c.steer), c.brake, 1e-5f) << "speed " << c.speed;
    // Outside a zone at speed 30 the rows fit 1 - min(courseSteer, 0.5) - newInputSteer / 2: 1 -
    // 0.2 - 0.2 = 0.6, and 1 - 0.5 - 0.8 = -0.3. The result may therefore be negative, and callers
    // must expect that.
    EXPECT_NEAR(D::driverMotor(c.changingGear, c.inZone, c.zoneSpeed, c.speed, c.courseSteer, c.newInputSteer), c.motor,
                1e-5f)
        << "speed " << c.speed;
  }
}

// With a limit of 100 the gas is scaled by (100 - speed) / 10 from speed 90 upwards: at 95 that is
// 0.8 x 0.5 = 0.4. Above the limit it stays 0 rather than turning negative, and while reversing it
// is 0 with or without the limit.
TEST(VehicleAIDriverRules, LimitSpeedTapersTheLastTenPercent) {
  struct Case {
    bool limit, reversing;
    float speed, gas;
  } cases[] = {
      {true, false, 0, 0.8f},    {true, false, 90, 0.8f}, {true, false, 95, 0.4f}, {true, false, 100, 0},
      {true, false, 130, 0},     {false, false, 130, 0.8f}, {true, true, 10, 0}, {false, true, 10, 0},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(D::throttle(0.8f, c.reversing, c.limit, c.speed, 100), c.gas, 1e-5f) << "speed " << c.speed;
}

// From 0 towards 1, a step of 0.02 s covers 15 x 0.02 = 0.3. A step of 0.1 s would cover 1.5 and
// is cut at the target. With smoothing off the target is applied at once, whatever the old value.
TEST(VehicleAIDriverRules, SmoothedSteeringEasesByFifteenPerSecond) {
  EXPECT_NEAR(D::appliedSteer(0, 1, true, 0.02f), 0.3f, 1e-6f);
  EXPECT_NEAR(D::appliedSteer(0, 1, true, 0.1f), 1, 1e-6f);  // never past the target
  EXPECT_EQ(D::appliedSteer(0.2f, -1, false, 0.02f), -1);
}

TEST(VehicleAIDriverRules, StuckVehicleBacksUpFromFourToSixSeconds) {
  float t = 0;
  bool reversing = false;
  int firstReverse = -1, firstForwardAgain = -1;
  // 400 steps of 0.02 s are 8 s, enough to see the backing up begin at 4 s and end at 6 s.
  for (int step = 1; step <= 400; ++step) {
    // stuckStep changes the timer and the flag in place, so the old flag is kept to spot the step
    // in which it flips.
    const bool before = reversing;
    D::stuckStep(t, reversing, 0, reversing ? -0.5f : 0, 0.02f);  // against a wall: nothing moves forward
    if (!before && reversing && firstReverse < 0) firstReverse = step;
    if (before && !reversing && firstForwardAgain < 0) {
      firstForwardAgain = step;
      // The timer must be cleared in the same step as the flag; otherwise the vehicle would still
      // count as stuck and back up again at once.
      EXPECT_EQ(t, 0) << "the timer restarts";
    }
  }
  // The tolerance is just over one step, since summing 0.02f may cross the limit a step early or
  // late.
  EXPECT_NEAR(firstReverse * 0.02f, 4, 0.021f);
  EXPECT_NEAR(firstForwardAgain * 0.02f, 6, 0.021f);

  // Moving forward or fast enough never counts; speed 25 ends a backing-up phase at once.
  t = 3.99f;
  reversing = false;
  // The timer starts a hair below 4 s, so a single wrongly counted step of 0.02 s would show in
  // it. The arguments after the flag are speed, forward movement and step time.
  D::stuckStep(t, reversing, 10, 2, 0.02f);
  EXPECT_FLOAT_EQ(t, 3.99f);
  D::stuckStep(t, reversing, 16, 0, 0.02f);
  EXPECT_FALSE(reversing);
  // 5 s lies inside the backing-up phase of 4 to 6 s, so only the speed can end it here.
  t = 5;
  reversing = true;
  D::stuckStep(t, reversing, 25, -8, 0.02f);
  EXPECT_FALSE(reversing);
  EXPECT_EQ(t, 0);
}

// A waypoint is passed when strictly nearer than the radius: 39.9 m counts, 40 m does not. With 10
// waypoints, index 9 wraps to 0 and only that wrap adds a lap.
TEST(VehicleAIDriverRules, PassingTheLastWaypointCompletesALap) {
  struct Case {
    int current;
    float distance;
    int nextCurrent, total, lap;
  } cases[] = {{9, 39.9f, 0, 1, 1}, {9, 40, 9, 0, 0}, {3, 10, 4, 1, 0}};
  for (const Case& c : cases) {
    int current = c.current, total = 0, lap = 0;
    D::passWaypoint(c.distance, 40, 10, current, total, lap);
    EXPECT_EQ(current, c.nextCurrent) << c.current << " at " << c.distance;
    EXPECT_EQ(total, c.total);
    EXPECT_EQ(lap, c.lap);
  }
}

// ---- The driver on the hand-built vehicle (kinematic: nothing moves) ----

struct DriverRig {
  VehicleRig rig;
  // Not owned: the scene holds the component, and open() sets this while the scene is being built.
  D* driver = nullptr;

  /// Builds the rig at (0, 5, 0) facing +z with an AI driver; `build` adds more before anything starts.
  D& open(const std::function<void(Scene&, GameObject& vehicle)>& build = {}) {
    rig.f.frameTime = 0.02f;  // one physics step per frame
    // The driver is added before `build` runs, so a test can fetch it from the vehicle there and
    // change its settings ahead of the first step.
    rig.open({0, 5, 0}, Vec3::one(), [&](Scene& s, VehicleController& v) {
      driver = &v.gameObject().addComponent<D>();
      if (build) build(s, v.gameObject());
    });
    // One frame has already run when a test gets the driver, which matters wherever log lines or
    // steps are counted.
    rig.f.frames(1);
    return *driver;
  }
  /// A static box of edge `size` whose centre lies `distance` metres from the ray origin along `angle`.
  static GameObject& obstacle(Scene& s, float angleDeg, float distance, float size = 0.2f, bool trigger = false) {
    const float a = angleDeg * kDegToRad;
    // The rays start at the front-left wheel's height: 5 - 0.4.
    GameObject& g = s.createObject("obstacle");
    // Sine on x and cosine on z put 0 degrees straight ahead on +z and positive angles on the
    // right, as in rayAngle.
    g.transform().setPosition({std::sin(a) * distance, 4.6f, std::cos(a) * distance});
    auto& box = g.addComponent<BoxCollider>();
    // The ray meets the near face, about half an edge before the centre. With the default 0.2 m
    // edge, a distance of 5.1 m gives a hit at about 5 m.
    box.setSize({size, size, size});
    box.setIsTrigger(trigger);
    return g;
  }
};

TEST(VehicleAIDriverScene, CreationTakesOverTheControllerAndMakesTheNavigator) {
  DriverRig r;
  D& d = r.open();
  VehicleController& c = *r.rig.c;
  EXPECT_TRUE(c.AIController);
  EXPECT_FALSE(c.canEngineStall);
  EXPECT_TRUE(c.autoReverse);
  // An assertion that stops the test, because the lines below follow the reference.
  ASSERT_TRUE(d.navigatorObject);
  EXPECT_EQ(d.navigatorObject->name, "Navigator");
  EXPECT_EQ(d.navigatorObject->transform().parent(), &d.transform());
  ASSERT_TRUE(d.navigator);
  EXPECT_EQ(d.navigator->radius, 1);
  EXPECT_EQ(d.navigator->speed, 1);
  EXPECT_EQ(d.navigator->height, 1);
  EXPECT_EQ(d.navigator->avoidancePriority, 99);
  r.rig.f.frames(1);
  // The navigator takes height and forward position from the front-left wheel but keeps x at 0, so
  // it stays on the vehicle's centre line.
  const Vec3 p = d.navigatorObject->transform().localPosition();
  const Vec3 w = c.FrontLeftWheelCollider->transform().localPosition();
  EXPECT_EQ(p.x, 0);
  EXPECT_FLOAT_EQ(p.y, w.y);
  EXPECT_FLOAT_EQ(p.z, w.z);
}

TEST(VehicleAIDriverScene, CourseErrorsAreLoggedEveryPhysicsStep) {
  // Two separate errors: no course object at all, and a course whose list is empty.
  for (const bool withEmptyCourse : {false, true}) {
    DriverRig r;
    D& d = r.open([&](Scene& s, GameObject&) {
      if (withEmptyCourse) s.createObject("course").addComponent<WaypointCourse>();
    });
    // The text is matched as written, spelling included, so a change to the driver's messages must
    // be made here too.
    const char* line = withEmptyCourse ? "Waypoints Container Doesn't Have Any Waypoints!"
                                       : "Waypoints Container Couldn't Found!";
    Log& log = r.rig.f.log();
    // open() has already run a frame that may have logged; counting from here leaves those lines
    // out. Five frames of one step each then give five lines.
    const size_t from = log.lines().size();
    r.rig.f.frames(5);
    EXPECT_EQ(log.count(line, from), 5) << line;
    EXPECT_EQ(d.currentWaypoint, 0);
    EXPECT_EQ(r.rig.c->gasInput, 0) << "the driver's inputs keep their start values";
    // canControl is checked ahead of the course, so without control not even the error is logged.
    r.rig.c->canControl = false;
    const size_t later = log.lines().size();
    r.rig.f.frames(3);
    EXPECT_EQ(log.count(line, later), 0) << "nothing happens without control";
  }
}

TEST(VehicleAIDriverScene, WaypointsAreReachedOnTheMapWhateverTheirHeight) {
  // The rig stands at (0, 5, 0) and does not move; the pass radius is 20 m.
  struct Case {
    const char* what;
    Vec3 point;
    int currentAfter;  // 1: passed
  } cases[] = {
      {"5 m ahead, 30 m up a hill (31 m away in space)", {0, 35, 5}, 1},
      {"5 m ahead, 30 m down", {0, -25, 5}, 1},
      {"19 m to the side, level", {19, 5, 0}, 1},
      {"21 m ahead, level", {0, 5, 21}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    DriverRig r;
    D& d = r.open([&](Scene& s, GameObject& vehicle) {
      vehicle.getComponent<D>()->nextWaypointPassRadius = 20;
      auto& course = s.createObject("course").addComponent<WaypointCourse>();
      // The second point is far out of reach. With a single waypoint, passing it would wrap the
      // index back to 0 and look the same as not passing.
      for (const Vec3& at : {k.point, Vec3{0, 5, 500}}) {
        GameObject& p = s.createObject("waypoint");
        p.transform().setPosition(at);
        course.waypoints.push_back(p.transform());
      }
    });
    r.rig.f.frames(1);
    EXPECT_EQ(d.currentWaypoint, k.currentAfter);
    // One pass raises the index and the total by one, so the same expected number serves both
    // checks.
    EXPECT_EQ(d.totalWaypointPassed, k.currentAfter);
  }
}

TEST(VehicleAIDriverScene, ARemovedWaypointIsPassedOverAndAnIndexOffTheCourseStartsAgain) {
  DriverRig r;
  // Kept outside the lambda so that one waypoint can be removed after the scene has opened.
  std::vector<GameObject*> points;
  D& d = r.open([&](Scene& s, GameObject&) {
    auto& course = s.createObject("course").addComponent<WaypointCourse>();
    // All far away, so none is reached by driving.
    for (float z : {300.f, 400.f, 500.f}) {
      GameObject& p = s.createObject("waypoint");
      p.transform().setPosition({0, 5, z});
      course.waypoints.push_back(p.transform());
      points.push_back(&p);
    }
  });
  Scene& scene = r.rig.f.scene();
  // The course keeps the slot of the removed object, so the later indices do not shift: the third
  // waypoint is still number 2.
  scene.removeObject(*points[1]);
  d.currentWaypoint = 1;
  r.rig.f.frames(2);
  EXPECT_EQ(d.currentWaypoint, 2) << "the removed one is passed over";
  EXPECT_EQ(d.totalWaypointPassed, 0) << "passing over is not passing";
  // One missing entry must not be taken for an empty course.
  EXPECT_FALSE(r.rig.f.log().contains("Waypoints Container Doesn't Have Any Waypoints!"));
  // With three slots the valid indices are 0 to 2: 3 is just past the end, 7 well past it and -1
  // below it.
  for (int outside : {3, 7, -1}) {
    SCOPED_TRACE(outside);
    d.currentWaypoint = outside;
    r.rig.f.frames(1);
    EXPECT_EQ(d.currentWaypoint, 0);
  }
  // Starting again from an index off the course does not count as passing either.
  EXPECT_EQ(d.totalWaypointPassed, 0);
}

TEST(VehicleAIDriverScene, RaysCountOnlySolidObstaclesThatAreNotTheVehicle) {
  struct Case {
    const char* what;
    std::function<void(Scene&, GameObject&)> build;
    bool raycasting, ignore;
    float newInputSteer;  // with a tolerance: the box face stands a little nearer than its centre
  } cases[] = {
      {"own hull and skid plate only", {}, false, false, 0},
      {"own bumper across the front rays",
       [](Scene& s, GameObject& vehicle) {
         GameObject& bumper = s.createObject("bumper", &vehicle);
         // The bumper sits at ray height, 2.5 m ahead and 3 m wide. A 25 degree ray is about 1.2 m
         // to the side there, so all four front rays cross it; it is ignored because it is a child
         // of the vehicle.
         bumper.transform().setLocalPosition({0, -0.4f, 2.5f});
         bumper.addComponent<BoxCollider>().setSize({3, 0.3f, 0.3f});
       },
       false, false, 0},
      {"tight right box at 5 m", [](Scene& s, GameObject&) { DriverRig::obstacle(s, 7, 5.1f); }, true, true, -0.75f},
      {"the same box as a trigger", [](Scene& s, GameObject&) { DriverRig::obstacle(s, 7, 5.1f, 0.2f, true); }, false, false, 0},
      {"wide right box at 10 m", [](Scene& s, GameObject&) { DriverRig::obstacle(s, 25, 10.1f); }, true, false, -0.25f},
      {"equal boxes on both wide rays",
       [](Scene& s, GameObject&) {
         // The two contributions, about -0.25 and 0.25, cancel, so only the raycasting flag shows
         // that something was hit.
         DriverRig::obstacle(s, 25, 10.1f);
         DriverRig::obstacle(s, -25, 10.1f);
       },
       true, false, 0},
      {"beyond the side ray", [](Scene& s, GameObject&) { DriverRig::obstacle(s, 90, 3.5f); }, false, false, 0},
  };
  for (const Case& c : cases) {
    DriverRig r;
    D& d = r.open(c.build);
    r.rig.f.frames(2);
    EXPECT_EQ(d.raycasting, c.raycasting) << c.what;
    EXPECT_EQ(d.ignoreWaypointNow, c.ignore) << c.what;
    // A box centred 10.1 m along a wide ray is met at about 9.99 m, which gives roughly -0.25. The
    // box at 3.5 m to the side has its face at 3.4 m, out of reach of the 3 m side ray.
    EXPECT_NEAR(d.newInputSteer, c.newInputSteer, 0.02f) << c.what;
  }
}

TEST(VehicleAIDriverScene, DebugLinesShowEveryRayAndPaintTheCountingOnesRed) {
  struct Case {
    const char* what;
    std::function<void(Scene&, GameObject&)> build;
    std::vector<float> redAngles;  // degrees right of forward
    float redLength;               // about the distance of the obstacle's face
  } cases[] = {
      {"nothing in reach (own parts do not count)", {}, {}, 0},
      {"tight right box at 5 m", [](Scene& s, GameObject&) { DriverRig::obstacle(s, 7, 5.1f); }, {7}, 5},
      {"a trigger is not red", [](Scene& s, GameObject&) { DriverRig::obstacle(s, 7, 5.1f, 0.2f, true); }, {}, 0},
      {"boxes on both wide rays",
       [](Scene& s, GameObject&) {
         DriverRig::obstacle(s, 25, 10.1f);
         DriverRig::obstacle(s, -25, 10.1f);
       },
       {25, -25}, 10},
  };
  const Vec3 origin{0, 4.6f, 0};  // the front-left wheel's height above the rig's origin
  for (const Case& c : cases) {
    // Rays are drawn per physics step, so a frame of two steps must hold two full sets of lines.
    for (const int stepsPerFrame : {1, 2}) {
      DriverRig r;
      r.open(c.build);
      DebugDraw& debug = r.rig.f.engine.debugDraw();
      r.rig.f.frames(1);
      EXPECT_TRUE(debug.lines().empty()) << c.what << ": nothing is recorded while disabled";
      debug.enabled = true;
      r.rig.f.frameTime = 0.02f * stepsPerFrame;
      r.rig.f.frames(2);  // the second frame shows only its own steps
      std::vector<DebugLine> white, red;
      for (const DebugLine& l : debug.lines()) {
        if (l.color == Color::white()) white.push_back(l);
        if (l.color == Color::red()) red.push_back(l);
      }
      // One white line per ray and step, six rays in all, whether or not a ray hits; red lines
      // come on top for the hits that count.
      ASSERT_EQ(white.size(), 6u * stepsPerFrame) << c.what;
      ASSERT_EQ(red.size(), c.redAngles.size() * stepsPerFrame) << c.what;
      for (const DebugLine& l : white) {
        EXPECT_NEAR((l.from - origin).length(), 0, 1e-3f) << c.what;
        const float length = (l.to - l.from).length();
        // The front rays are 20 m long and the side rays 3 m, and white shows the full length even
        // where an obstacle is nearer.
        EXPECT_TRUE(std::abs(length - 20) < 1e-3f || std::abs(length - 3) < 1e-3f) << c.what << ": " << length;
      }
      for (size_t i = 0; i < red.size(); ++i) {
        const DebugLine& l = red[i];
        // With two steps the same angles come round again in the same order, hence the modulo. An
        // empty list cannot divide by zero, because the size check above leaves no red line to
        // loop over.
        const float want = c.redAngles[i % c.redAngles.size()] * kDegToRad;
        const Vec3 d = l.to - l.from;
        EXPECT_NEAR((l.from - origin).length(), 0, 1e-3f) << c.what;
        EXPECT_NEAR(d.length(), c.redLength, 0.15f) << c.what;
        // atan2(x, z) measures from +z towards +x, the same sense in which the obstacles were
        // placed.
        EXPECT_NEAR(std::atan2(d.x, d.z), want, 1e-3f) << c.what << ": red along the ray that hit";
      }
    }
  }
}

TEST(VehicleAIDriverScene, LeavingOneOfTwoOverlappingZonesClearsTheZoneState) {
  BoxCollider* zones[2] = {};
  DriverRig r;
  D& d = r.open([&](Scene& s, GameObject&) {
    for (int i = 0; i < 2; ++i) {
      GameObject& g = s.createObject("brakeZone");
      g.transform().setPosition({0, -50.f - 10 * i, 0});  // far below: only the calls below touch them
      zones[i] = &g.addComponent<BoxCollider>();
      zones[i]->setIsTrigger(true);
      g.addComponent<BrakeZone>().targetSpeed = i == 0 ? 50.f : 30.f;
    }
  });
  // The trigger callbacks are called directly and no frame runs in between, so the checks see just
  // what the callbacks change.
  d.onTriggerEnter(*zones[0]);
  EXPECT_TRUE(d.inBrakeZone);
  EXPECT_EQ(d.maximumSpeedInBrakeZone, 50);
  // The driver keeps one zone speed, not a list: entering the second zone replaces 50 by 30.
  d.onTriggerEnter(*zones[1]);
  EXPECT_EQ(d.maximumSpeedInBrakeZone, 30);
  d.onTriggerExit(*zones[0]);
  EXPECT_FALSE(d.inBrakeZone);
  EXPECT_EQ(d.maximumSpeedInBrakeZone, 0);
  // A trigger that is no brake zone changes nothing.
  d.onTriggerEnter(*zones[1]);
  // This trigger has no BrakeZone component, so leaving it must not clear the zone entered just
  // before.
  d.onTriggerExit(VehicleRig::ground(r.rig.f.scene(), -100, true));
  EXPECT_TRUE(d.inBrakeZone);
  // A driver with a pace holds that share of the zone's speed.
  d.pace = 0.9f;
  // The pace is applied on entering, so it has to be set first: 0.9 x 50 = 45.
  d.onTriggerEnter(*zones[0]);
  EXPECT_FLOAT_EQ(d.maximumSpeedInBrakeZone, 45);
}

// ---- On the test track ----

TEST(VehicleAIDriverTrack, DrivesThroughACourseAlongTheStraight) {
  VehicleFixture v;
  VehicleController& c = v.openTestTrack(110);
  WaypointCourse& course = v.f.scene().createObject("course").addComponent<WaypointCourse>();
  // The middle point sits 12 m to the left: with a 10 m pass radius the vehicle must steer to reach it.
  const Vec3 points[] = {{0, 0, 80}, {-12, 0, 170}, {0, 0, 260}};
  for (const Vec3& at : points) {
    GameObject& p = v.f.scene().createObject("waypoint");
    p.transform().setPosition(at);
    course.waypoints.push_back(p.transform());
  }
  // The driver is added once the course is complete, because a step without a course would log the
  // error that the last line rules out.
  D& d = c.gameObject().addComponent<D>();
  d.nextWaypointPassRadius = 10;
  EXPECT_TRUE(c.AIController);
  // The wait ends at index 2, when the first two points are passed and the third is still ahead.
  // That is why the total is 2 and no lap is counted. A negative result means the time ran out.
  const float took = v.until([&] { return d.currentWaypoint >= 2; }, 60);
  EXPECT_GE(took, 0) << "reached waypoint " << d.currentWaypoint << " at " << c.transform().position().x << ", "
                     << c.transform().position().z;
  EXPECT_EQ(d.totalWaypointPassed, 2);
  EXPECT_EQ(d.lap, 0);
  EXPECT_FALSE(v.f.log().contains("Waypoints Container Couldn't Found!"));
}

}  // namespace
}  // namespace offroad::testing
