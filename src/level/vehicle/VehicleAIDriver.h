#pragma once
// The AI driver: placed beside a VehicleController, it drives the vehicle along the scene's WaypointCourse
// without player input. It plans the way to the next waypoint with a NavMeshAgent on a child "Navigator",
// steers away from obstacles found by six rays, slows down in BrakeZones and backs up when stuck. It writes
// the controller's gasInput, brakeInput, steerInput and reversing; the drive model does the rest.
//
// Physics step: navigation -> obstacle rays -> applying the inputs -> stuck check (nothing while the
// controller's canControl is false). Navigation uses the previous step's ray results.
//
// Units: speeds are the controller's speed figure (3 x metres per second), lengths metres, angles degrees.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "platform/physics/Physics.h"

namespace offroad {

class NavMeshAgent;
class Rigidbody;
class VehicleController;
class WaypointCourse;

class VehicleAIDriver : public Script {
 public:
  Handle<VehicleController> carController;  ///< taken at start
  Handle<Rigidbody> rigid;                  ///< taken at start
  Handle<WaypointCourse> waypointsContainer;  ///< the scene's first course, found once at start

  int currentWaypoint = 0;
  int obstacleLayers = Physics::kAllLayers;
  int wideRayLength = 20;
  int tightRayLength = 20;
  int sideRayLength = 3;
  float newInputSteer = 0;  ///< steering asked for by the obstacle rays (last physics step)
  bool raycasting = false;  ///< some ray counted in the last physics step
  float resetTime = 0;      ///< seconds spent stuck
  float steerInput = 0;     ///< the driver's steering, -1..1, positive to the right
  float motorInput = 0;     ///< the driver's throttle
  float brakeInput = 0;     ///< the driver's brake, 0..1
  bool limitSpeed = false;
  float maximumSpeed = 100;
  bool smoothedSteer = true;
  float maximumSpeedInBrakeZone = 0;
  bool inBrakeZone = false;
  int lap = 0;
  int totalWaypointPassed = 0;
  int nextWaypointPassRadius = 40;
  bool ignoreWaypointNow = false;
  /// Distance (metres) of the nearest moving thing (a body: an animal, a vehicle, a stone) that a tight ray
  /// found ahead, or a wide ray within half its length (about to cross in front), in the last physics step;
  /// 0 when none.
  float obstacleAhead = 0;
  /// Share of each brake zone's targetSpeed this driver holds (0.5..1.2; 1 drives the zones as set). Lets
  /// race opponents drive a course a little slower or faster than its zones say.
  float pace = 1;
  Handle<NavMeshAgent> navigator;
  Handle<GameObject> navigatorObject;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;

  // The driving rules on plain numbers.
  /// The six obstacle rays, in this order.
  enum Ray { WideRight, WideLeft, TightRight, TightLeft, SideRight, SideLeft, kRayCount };
  /// Angle of a ray from the vehicle's forward axis (positive: to the right), degrees.
  static float rayAngle(Ray ray);
  /// What a counting ray that hit at `distance` of its `length` adds to the obstacle steering.
  static float rayContribution(Ray ray, float distance, float length);
  struct RayOutcome {
    float newInputSteer = 0;
    bool raycasting = false;
    bool ignoreWaypointNow = false;
  };
  /// Combines the rays; `contribution[i]` is used only where `counted[i]`.
  static RayOutcome combineRays(const bool counted[kRayCount], const float contribution[kRayCount]);
  /// Course steering from the sideways part (vehicle space, m/s) of the agent's desired velocity.
  static float courseSteer(float localDesiredX);
  /// Course steering towards a direction in vehicle space (x right, z forward). Ahead it is courseSteer of
  /// the sideways part; a direction behind the vehicle asks for full lock to its side (right when straight
  /// behind), so the vehicle turns round instead of driving on away from its waypoint.
  static float courseSteerToward(float localX, float localZ);
  static float driverSteer(float courseSteer, float newInputSteer, bool reversing, bool ignoreWaypointNow);
  static float driverBrake(bool inBrakeZone, float zoneSpeed, float speed, float steerInput);
  static float driverMotor(bool changingGear, bool inBrakeZone, float zoneSpeed, float speed, float courseSteer,
                           float newInputSteer);
  /// Braking for a moving thing `distance` metres straight ahead on a ray of `length` (0 when none): none
  /// at the ray's end, rising to full brake at a third of it, where it holds the vehicle still; beyond that
  /// third a vehicle already down to speed 10 creeps on.
  static float obstacleBrake(float distance, float length, float speed);
  /// The controller's gasInput.
  static float throttle(float motorInput, bool reversing, bool limitSpeed, float speed, float maximumSpeed);
  /// The controller's steerInput after one step of `dt` seconds.
  static float appliedSteer(float current, float target, bool smoothed, float dt);
  /// One stuck check of `dt` seconds; `forwardVelocity` in metres per second along the vehicle.
  static void stuckStep(float& resetTime, bool& reversing, float speed, float forwardVelocity, float dt);
  /// Passes the current waypoint when the local target is nearer than `passRadius`.
  static void passWaypoint(float targetDistance, int passRadius, int waypointCount, int& currentWaypoint,
                           int& totalWaypointPassed, int& lap);

 private:
  void navigation(VehicleController& car);
  void obstacleRays(VehicleController& car);
  void applyInputs(VehicleController& car, float dt);
};

}  // namespace offroad
