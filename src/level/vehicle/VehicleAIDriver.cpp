/*
 * Works out steering, throttle and brake for a VehicleController from a course, obstacle rays and
 * brake zones. The static functions hold the rules on plain numbers; the member functions gather
 * the values from the scene, call those rules and keep the results in fields that the next stage
 * reads. Trigger callbacks set the zone state that navigation uses, while update keeps the
 * path-planning child in place on the vehicle. The reversing flag lives in the controller:
 * stuckStep changes it at the end of a physics step, and the following step's steering, throttle
 * and brake obey it.
 */
#include "level/vehicle/VehicleAIDriver.h"

#include <cmath>

#include "level/vehicle/BrakeZone.h"
#include "level/vehicle/VehicleController.h"
#include "level/vehicle/WaypointCourse.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace offroad {

namespace {
constexpr float kCourseSteerGain = 1.5f;
// A tight or side ray passes this alone when it hits in the nearer half of its length; a wide ray,
// with weight 0.5, cannot do so alone.
constexpr float kIgnoreCourseAbove = 0.5f;
constexpr float kSteerEaseRate = 15;
constexpr float kCorneringBrakeFromSpeed = 25;
constexpr float kCorneringBrake = 0.25f;
constexpr float kFullThrottleBelowSpeed = 10;
constexpr float kStuckBelowSpeed = 15;
constexpr float kStuckBelowForwardVelocity = 1;  // m/s
constexpr float kReverseAfter = 4;               // s
constexpr float kDriveOnAfter = 6;               // s
constexpr float kDriveOnFromSpeed = 25;

const ClassRegistration<VehicleAIDriver> kRegistration("VehicleAIDriver", [](auto& c) {
  using D = VehicleAIDriver;
  c.field("currentWaypoint", &D::currentWaypoint);
  c.field("obstacleLayers", &D::obstacleLayers);
  c.field("wideRayLength", &D::wideRayLength);
  c.field("tightRayLength", &D::tightRayLength);
  c.field("sideRayLength", &D::sideRayLength);
  c.field("newInputSteer", &D::newInputSteer);
  c.field("raycasting", &D::raycasting);
  c.field("resetTime", &D::resetTime);
  c.field("steerInput", &D::steerInput);
  c.field("motorInput", &D::motorInput);
  c.field("brakeInput", &D::brakeInput);
  c.field("limitSpeed", &D::limitSpeed);
  c.field("maximumSpeed", &D::maximumSpeed);
  c.field("smoothedSteer", &D::smoothedSteer);
  c.field("maximumSpeedInBrakeZone", &D::maximumSpeedInBrakeZone);
  c.field("inBrakeZone", &D::inBrakeZone);
  c.field("lap", &D::lap);
  c.field("totalWaypointPassed", &D::totalWaypointPassed);
  c.field("nextWaypointPassRadius", &D::nextWaypointPassRadius);
  c.field("ignoreWaypointNow", &D::ignoreWaypointNow);
  c.field("pace", &D::pace);
  c.field("obstacleAhead", &D::obstacleAhead);
});

struct RaySpec {
  float angle;   // degrees, positive to the right
  float weight;  // contribution at zero distance
};
// Indexed by Ray, so the rows must keep the enum's order. Weights have the opposite sign to the
// angles: an obstacle on the right steers left.
constexpr RaySpec kRays[VehicleAIDriver::kRayCount] = {
    {25, -0.5f}, {-25, 0.5f}, {7, -1}, {-7, 1}, {90, -1}, {-90, 1},
};
}  // namespace

// ---- Rules on plain numbers ----

float VehicleAIDriver::rayAngle(Ray ray) { return kRays[ray].angle; }

float VehicleAIDriver::rayContribution(Ray ray, float distance, float length) {
  // The push fades linearly to nothing at the ray's end: WideRight hitting at 5 of 20 gives -0.5 *
  // 0.75 = -0.375. A length of 0 or less contributes nothing.
  const float t = length > 0 ? clamp01(distance / length) : 1.f;
  return kRays[ray].weight * (1 - t);
}

VehicleAIDriver::RayOutcome VehicleAIDriver::combineRays(const bool counted[kRayCount],
                                                         const float contribution[kRayCount]) {
  RayOutcome out;
  for (int i = 0; i < kRayCount; ++i) {
    if (!counted[i]) continue;
    out.raycasting = true;
    out.newInputSteer += contribution[i];
  }
  // Only the sum decides. Equal hits on both tight rays cancel to 0, so raycasting is true but the
  // course is still followed.
  out.ignoreWaypointNow = out.raycasting && std::fabs(out.newInputSteer) > kIgnoreCourseAbove;
  return out;
}

// The gain gives full lock from a sideways part of about 0.67; 0.4 gives 0.6.
float VehicleAIDriver::courseSteer(float localDesiredX) { return clampf(localDesiredX * kCourseSteerGain, -1, 1); }

float VehicleAIDriver::courseSteerToward(float localX, float localZ) {
  if (localZ < 0) return localX < 0 ? -1.f : 1.f;
  return courseSteer(localX);
}

float VehicleAIDriver::driverSteer(float s, float newInputSteer, bool reversing, bool ignoreWaypointNow) {
  // Both parts change sign when backing up, and the course counts here even if ignoreWaypointNow
  // is set. With s 0.5 and rays -0.2 the result is -0.3, against 0.3 going forward.
  if (reversing) return clampf(-s - newInputSteer, -1, 1);
  if (ignoreWaypointNow) return clampf(newInputSteer, -1, 1);
  return clampf(s + newInputSteer, -1, 1);
}

float VehicleAIDriver::driverBrake(bool inZone, float zoneSpeed, float speed, float steer) {
  if (inZone) {
    // A zone speed of 0 or less asks for a stop.
    if (zoneSpeed <= 0) return speed > 0 ? 1.f : 0.f;
    // Full brake comes at twice the zone speed and none at or below it: zone 40 at speed 50 gives
    // 0.25.
    return clamp01((speed - zoneSpeed) / zoneSpeed);
  }
  // Cornering brake grows with steering, so steer 0.8 brakes 0.2. It is not added inside a zone,
  // where the zone rule has already returned.
  if (speed >= kCorneringBrakeFromSpeed) return kCorneringBrake * std::fabs(steer);
  return 0;
}

float VehicleAIDriver::driverMotor(bool changingGear, bool inZone, float zoneSpeed, float speed, float s,
                                   float newInputSteer) {
  if (changingGear) return 0;
  // Throttle fades out towards the zone speed: zone 40 at speed 30 leaves 0.25, and from 40
  // upwards nothing.
  if (inZone) return zoneSpeed > 0 ? clamp01(1 - speed / zoneSpeed) : 0.f;
  if (speed < kFullThrottleBelowSpeed) return 1;
  // Course steering alone takes away at most half the throttle; obstacle steering takes its own
  // share. With s 0.3 and rays -0.4 this is 0.7 - 0.2 = 0.5.
  return clampf(1 - std::fabs(s), 0.5f, 1) - 0.5f * std::fabs(newInputSteer);
}

float VehicleAIDriver::obstacleBrake(float distance, float length, float speed) {
  if (!(distance > 0) || !(length > 0)) return 0;
  // Close by it holds the vehicle whatever its speed; further off it brakes only a vehicle still moving on.
  const float share = clamp01((1 - distance / length) * 1.5f);
  // On a 20 m ray, something at 10 m gives 0.75 above speed 10 and 0 at or below it; at 6 m the
  // share is already clamped to 1 at any speed.
  return distance < length / 3 || speed > kFullThrottleBelowSpeed ? share : 0.f;
}

float VehicleAIDriver::throttle(float motor, bool reversing, bool limit, float speed, float maxSpeed) {
  if (reversing) return 0;
  if (!limit) return motor;
  const float r = maxSpeed > 0 ? clamp01(speed / maxSpeed) : 1.f;
  // The limiter leaves the throttle whole up to 90% of maxSpeed, then fades it to 0 at maxSpeed:
  // 95 of 100 halves it.
  return motor * clamp01(10 * (1 - r));
}

float VehicleAIDriver::appliedSteer(float current, float target, bool smoothed, float dt) {
  // Covers a share of the remaining gap each step: with dt 0.02 that is 0.3, so from 0 towards 1
  // it goes 0.3, then 0.51.
  return smoothed ? lerp(current, target, kSteerEaseRate * dt) : target;
}

void VehicleAIDriver::stuckStep(float& time, bool& reversing, float speed, float forwardVelocity, float dt) {
  // The time only pauses when the vehicle moves properly again; it is cleared below, at 6 s or at
  // speed 25. Slow backing keeps it running, since the forward velocity is then negative, so a
  // reverse lasts about 2 s.
  if (speed <= kStuckBelowSpeed && forwardVelocity < kStuckBelowForwardVelocity) time += dt;
  if (time >= kReverseAfter) reversing = true;
  // Comes after the reversing test so that driving on wins when both conditions hold in one step.
  if (time >= kDriveOnAfter || speed >= kDriveOnFromSpeed) {
    reversing = false;
    time = 0;
  }
}

void VehicleAIDriver::passWaypoint(float targetDistance, int passRadius, int count, int& current, int& total,
                                   int& laps) {
  // Passes at most one waypoint per call. With 5 waypoints, passing index 4 returns to 0 and adds
  // a lap, while total keeps counting.
  if (!(targetDistance < static_cast<float>(passRadius))) return;
  ++current;
  ++total;
  if (current >= count) {
    current = 0;
    ++laps;
  }
}

// ---- Lifecycle ----

void VehicleAIDriver::awake() {
  if (auto* car = gameObject().getComponent<VehicleController>()) {
    car->AIController = true;
    car->canEngineStall = false;
    car->autoReverse = true;
  }
}

void VehicleAIDriver::start() {
  carController = gameObject().getComponent<VehicleController>();
  rigid = gameObject().getComponent<Rigidbody>();
  waypointsContainer = scene().findObjectOfType<WaypointCourse>();
  GameObject& nav = scene().createObject("Navigator", &gameObject());
  nav.transform().setLocalPosition(Vec3{});
  auto& agent = nav.addComponent<NavMeshAgent>();
  agent.radius = 1;
  // Speed 1 keeps the desired velocity on the scale of the unit direction that navigation passes
  // to the same steering rule when there is no path.
  agent.speed = 1;
  agent.height = 1;
  agent.avoidancePriority = 99;
  navigator = agent;
  navigatorObject = nav;
}

void VehicleAIDriver::update() {
  VehicleController* car = carController.get();
  GameObject* nav = navigatorObject.get();
  if (!car || !nav) return;
  WheelCollider* wheel = car->FrontLeftWheelCollider.get();
  if (!wheel) return;
  const Vec3 w = wheel->transform().localPosition();
  // Put back every frame, so planning starts from the vehicle's centre line, at the front left
  // wheel's local height and z, even if the agent has moved its object.
  nav->transform().setLocalPosition(Vec3{0, w.y, w.z});
}

void VehicleAIDriver::fixedUpdate() {
  VehicleController* car = carController.get();
  // Without control the stuck time stands still as well, because the whole step is skipped.
  if (!car || !car->canControl) return;
  const float dt = engine().time().deltaTime();
  navigation(*car);
  obstacleRays(*car);
  applyInputs(*car, dt);
  Rigidbody* body = rigid.get();
  // Without a body this reads 0, so the stuck check then goes by speed alone.
  const float forwardVelocity = body ? transform().inverseTransformDirection(body->velocity()).z : 0.f;
  stuckStep(resetTime, car->reversing, car->speed, forwardVelocity, dt);
}

// Turns the current waypoint into steerInput, brakeInput and motorInput. On an early return these
// keep their previous values, and applyInputs still passes them on.
void VehicleAIDriver::navigation(VehicleController& car) {
  WaypointCourse* course = waypointsContainer.get();
  if (!course) {
    engine().log().error("Waypoints Container Couldn't Found!");
    return;
  }
  const int count = static_cast<int>(course->waypoints.size());
  if (count == 0) {
    engine().log().error("Waypoints Container Doesn't Have Any Waypoints!");
    return;
  }
  if (currentWaypoint < 0 || currentWaypoint >= count) currentWaypoint = 0;  // set from outside
  Transform* point = course->waypoints[currentWaypoint].get();
  if (!point) {  // a removed waypoint: head for the next one
    currentWaypoint = (currentWaypoint + 1) % count;
    return;
  }
  const Vec3 w = point->position();
  // The waypoint is taken at the vehicle's own height, so a marker far above or below the road can
  // still be reached within the pass radius.
  const Vec3 localTarget = transform().inverseTransformPoint(Vec3{w.x, transform().position().y, w.z});

  float s = 0;
  if (NavMeshAgent* agent = navigator.get()) {
    const Vec3 desired = transform().inverseTransformDirection(agent->desiredVelocity());
    if (agent->hasPath()) {
      s = courseSteerToward(desired.x, desired.z);
    } else if (localTarget.length() > 0) {
      // No way on the navigation mesh (the vehicle was pushed off it): head for the waypoint itself.
      const Vec3 toward = localTarget.normalized();
      s = courseSteerToward(toward.x, toward.z);
    }
    // Set after the desired velocity was read, so a newly chosen waypoint affects the agent's
    // steering from a later step on.
    agent->setDestination(w);
  }
  steerInput = driverSteer(s, newInputSteer, car.reversing, ignoreWaypointNow);
  // Needs the steerInput just computed, since cornering brake depends on the combined steering.
  brakeInput = driverBrake(inBrakeZone, maximumSpeedInBrakeZone, car.speed, steerInput);
  // Takes the bare course steering s, because driverMotor subtracts the rays' share itself;
  // passing steerInput would count it twice.
  motorInput = driverMotor(car.changingGear, inBrakeZone, maximumSpeedInBrakeZone, car.speed, s, newInputSteer);
  passWaypoint(localTarget.length(), nextWaypointPassRadius, count, currentWaypoint, totalWaypointPassed, lap);
}

void VehicleAIDriver::obstacleRays(VehicleController& car) {
  const Vec3 local = transform().localPosition();
  WheelCollider* wheel = car.FrontLeftWheelCollider.get();
  const float height = wheel ? wheel->transform().position().y : transform().position().y;
  const Vec3 origin{local.x, height, local.z};
  const Vec3 forward = transform().forward();
  const Vec3 right = transform().right();
  // Same order as the Ray enum, like kRays.
  const float lengths[kRayCount] = {
      static_cast<float>(wideRayLength),  static_cast<float>(wideRayLength), static_cast<float>(tightRayLength),
      static_cast<float>(tightRayLength), static_cast<float>(sideRayLength), static_cast<float>(sideRayLength)};
  Transform& self = transform();
  bool counted[kRayCount] = {};
  obstacleAhead = 0;
  float contribution[kRayCount] = {};
  DebugDraw& debug = engine().debugDraw();
  for (int i = 0; i < kRayCount; ++i) {
    // A length of 0 or less switches that ray off.
    if (lengths[i] <= 0) continue;
    const float a = kRays[i].angle * kDegToRad;
    // Turns forward towards right by the angle: 0 degrees is straight ahead, 90 is fully right.
    const Vec3 dir = forward * std::cos(a) + right * std::sin(a);
    debug.line(origin, origin + dir * lengths[i], Color::white());
    RaycastHit hit;
    if (!Physics::raycast(scene(), origin, dir, hit, lengths[i], obstacleLayers)) continue;
    if (!hit.collider || hit.collider->isTrigger()) continue;
    // The vehicle's own parts never count (also when the vehicle sits under a parent object).
    Transform* hitObject = hit.transform;
    if (hit.root() == &self || hitObject == &self || (hitObject && hitObject->isChildOf(self))) continue;
    counted[i] = true;
    contribution[i] = rayContribution(static_cast<Ray>(i), hit.distance, lengths[i]);
    // A moving thing on the tight rays, or close by on the wide ones (about to cross in front).
    const bool ahead = i == TightRight || i == TightLeft ||
                       ((i == WideRight || i == WideLeft) && hit.distance < lengths[i] / 2);
    // Only hits with a body can brake the vehicle; fixed obstacles just steer it. The 0 test is
    // needed because 0 means none yet, and no distance would be smaller.
    if (ahead && hit.collider->attachedRigidbody() && (obstacleAhead == 0 || hit.distance < obstacleAhead))
      obstacleAhead = hit.distance;
    debug.line(origin, origin + dir * hit.distance, Color::red());
  }
  const RayOutcome out = combineRays(counted, contribution);
  newInputSteer = out.newInputSteer;
  raycasting = out.raycasting;
  ignoreWaypointNow = out.ignoreWaypointNow;
}

void VehicleAIDriver::applyInputs(VehicleController& car, float dt) {
  // Something moving straight ahead (an animal on the road, a vehicle): brake for it, throttle off.
  const float hold = car.reversing ? 0.f : obstacleBrake(obstacleAhead, static_cast<float>(tightRayLength), car.speed);
  // Throttle gives way as the hold grows: motor 0.8 with hold 0.75 leaves gas 0.2 and brakes at
  // least 0.75.
  car.gasInput = throttle(motorInput, car.reversing, limitSpeed, car.speed, maximumSpeed) * (1 - hold);
  // Eases from the controller's current value, which therefore carries the smoothing from step to
  // step.
  car.steerInput = appliedSteer(car.steerInput, steerInput, smoothedSteer, dt);
  // When reversing, the throttle amount goes out through brakeInput, while gasInput is 0.
  car.brakeInput = car.reversing ? motorInput : std::max(brakeInput, hold);
}

void VehicleAIDriver::onTriggerEnter(Collider& other) {
  if (auto* zone = other.gameObject().getComponent<BrakeZone>()) {
    inBrakeZone = true;
    // Fixed on entry: a zone of 60 with pace 0.9 gives 54, and changing pace inside the zone has
    // no effect until the next entry.
    maximumSpeedInBrakeZone = zone->targetSpeed * pace;
  }
}

void VehicleAIDriver::onTriggerExit(Collider& other) {
  if (other.gameObject().getComponent<BrakeZone>()) {
    inBrakeZone = false;
    maximumSpeedInBrakeZone = 0;
  }
}

}  // namespace offroad
