#include "content/VehicleTestBench.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "content/VehiclePrefab.h"
#include "level/vehicle/SkidMarks.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace offroad {

namespace {

constexpr const char* kSceneName = "vehicleTestBench";
constexpr float kStep = 0.02f;
constexpr float kGravity = 9.81f;
constexpr float kKmh = 3.6f;
/// Wheels at or below this forward slip count as locked.
constexpr float kLockedSlip = -0.9f;
/// Skid-pad circle radius, metres, and how far off it the vehicle may run while its grip is measured.
constexpr float kPadRadius = 40;
constexpr float kPadTolerance = 1.5f;

}  // namespace

/// One bench scene with its vehicle, stepped one physics step per frame.
struct VehicleTestBench::Run {
  Engine* engine = nullptr;
  VehicleController* car = nullptr;
  Rigidbody* body = nullptr;
  SkidMarks* marks = nullptr;
  /// Simulated seconds since the scene opened.
  float time = 0;

  void step() {
    engine->frame(kStep);
    time += kStep;
  }
  void axes(float vertical, float horizontal = 0, float jump = 0) {
    engine->input().setAxis("Vertical", vertical);
    engine->input().setAxis("Horizontal", horizontal);
    engine->input().setAxis("Jump", jump);
  }
  Vec3 position() const { return car->transform().position(); }
  Vec3 forward() const { return car->transform().forward(); }
  float forwardSpeed() const { return dot(body->velocity(), forward()); }
  float kmh() const { return forwardSpeed() * kKmh; }
  float heading() const { return car->transform().eulerAngles().y; }
  std::vector<WheelCollider*> wheels() const { return car->allWheels(); }
  /// Accelerates at full throttle until the forward speed reaches `kmhWanted` (or 60 s pass).
  bool accelerateTo(float kmhWanted) {
    axes(1);
    for (float t = 0; t < 60; t += kStep) {
      if (kmh() >= kmhWanted) return true;
      step();
    }
    return false;
  }
};

VehicleTestBench::VehicleTestBench() {
  EngineSettings settings;
  settings.headless = true;
  engine_ = std::make_unique<Engine>(settings);
  engine_->scenes().registerScene(kSceneName, [this](Scene& s) {
    GameObject& ground = s.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 3900});
    BoxCollider& box = ground.addComponent<BoxCollider>();
    box.setSize({600, 1, 8000});
    if (surface_ == Surface::Grass) box.setSharedMaterial(std::make_shared<PhysicMaterial>("Grass", 0.5f));
    if (surface_ == Surface::Sand) box.setSharedMaterial(std::make_shared<PhysicMaterial>("Sand", 0.45f));
    s.createObject("Skidmarks").addComponent<SkidMarks>();
    const VehicleBuildResult built =
        VehiclePrefab::build(s, *tuning_, {0, tuning_->groundClearance + 0.02f, 0});
    if (built.ok()) built.vehicle->setActive(true);
  });
}

VehicleTestBench::~VehicleTestBench() = default;

VehicleTestBench::Run VehicleTestBench::open(const VehicleTuning& tuning, Surface surface) {
  tuning_ = &tuning;
  surface_ = surface;
  engine_->input().setAxis("Vertical", 0);
  engine_->input().setAxis("Horizontal", 0);
  engine_->input().setAxis("Jump", 0);
  engine_->scenes().loadNow(kSceneName);
  Run run;
  run.engine = engine_.get();
  run.step();
  run.car = engine_->scene().findObjectOfType<VehicleController>();
  run.body = run.car ? run.car->gameObject().getComponent<Rigidbody>() : nullptr;
  run.marks = engine_->scene().findObjectOfType<SkidMarks>();
  // The engine starts by itself and runs a second later; a second more to settle on the wheels.
  for (int i = 0; i < 100 && (!run.car->engineRunning || run.car->engineStarting); ++i) run.step();
  for (int i = 0; i < 50; ++i) run.step();
  return run;
}

VehicleTestReport VehicleTestBench::measure(const VehicleTuning& tuning, const Options& options) {
  VehicleTestReport report;
  tuning_ = &tuning;
  launch(report);
  skidPad(report);
  handBrake(report);
  if (options.checks) {
    lockUpStop(report);
    for (Surface s : {Surface::Asphalt, Surface::Grass, Surface::Sand}) coast(report, s);
  }
  report.performance.measured = true;
  return report;
}

void VehicleTestBench::launch(VehicleTestReport& report) {
  Run run = open(*tuning_, Surface::Asphalt);
  const WheelFrictionCurve& tyre = run.car->FrontLeftWheelCollider->forwardFriction;
  report.tyrePeakGripG = std::max(tyre.extremumValue, tyre.asymptoteValue) * tyre.stiffness;
  run.axes(1);
  float t = 0, top = 0, risenTo = 0, risenAt = 0, lastKmh = run.kmh();
  report.performance.zeroTo100Seconds = 0;
  // Top speed: the highest speed once it has risen by less than 0.2 km/h in 4 s (or after 150 s).
  while (t < 150) {
    run.step();
    t += kStep;
    const float kmh = run.kmh();
    if (report.performance.zeroTo100Seconds == 0 && kmh >= 100) {
      // Where the speed passed 100 km/h within this step, by linear interpolation.
      const float share = kmh > lastKmh ? std::min(1.f, (kmh - 100) / (kmh - lastKmh)) : 0.f;
      report.performance.zeroTo100Seconds = t - kStep * share;
    }
    lastKmh = kmh;
    if (kmh > risenTo + 0.2f) {
      risenTo = kmh;
      risenAt = t;
    }
    top = std::max(top, kmh);
    if (t - risenAt > 4) break;
  }
  report.performance.topSpeedKmh = top;
  stopFromTop(run, report);
}

void VehicleTestBench::stopFromTop(Run& run, VehicleTestReport& report) {
  run.axes(-1);
  const float startSpeed = run.forwardSpeed();
  const Vec3 start = run.position();
  const float heading = run.heading();
  float t = 0, turned = 0;
  float t100 = -1;
  Vec3 at100;
  int brakedSteps = 0, released = 0, wheelSteps = 0, locked = 0;
  std::vector<int> lockedRun(run.wheels().size(), 0);
  float lastSpeed = startSpeed;
  std::array<float, 10> recent{};
  size_t steps = 0;
  while (t < 60) {
    run.step();
    t += kStep;
    const float v = run.forwardSpeed();
    turned = std::max(turned, std::fabs(deltaAngle(heading, run.heading())));
    // (A stop that starts below 100 km/h has no 100-0 figures.)
    if (t100 < 0 && startSpeed * kKmh > 100 && v * kKmh <= 100) {
      // Where the speed passed 100 km/h within this step, by linear interpolation.
      const float share = lastSpeed > v ? (lastSpeed - 100 / kKmh) / (lastSpeed - v) : 1.f;
      t100 = t - kStep * (1 - share);
      at100 = run.position() - run.body->velocity() * (kStep * (1 - share));
    }
    if (v > 3) {
      const std::vector<WheelCollider*> wheels = run.wheels();
      for (size_t i = 0; i < wheels.size(); ++i) {
        WheelCollider* w = wheels[i];
        WheelHit hit;
        if (!w->getGroundHit(hit)) continue;
        ++wheelSteps;
        const bool isLocked = hit.forwardSlip <= kLockedSlip;
        if (isLocked) ++locked;
        lockedRun[i] = isLocked ? lockedRun[i] + 1 : 0;
        report.longestLockSteps = std::max(report.longestLockSteps, lockedRun[i]);
        if (run.car->brakeInput > 0.1f && !run.car->reversing) {
          ++brakedSteps;
          if (w->brakeTorque == 0) ++released;
        }
      }
    }
    // Below 1 m/s the controller turns the held brake into reverse: the rest of the stop is extrapolated
    // at the mean deceleration of the last 0.2 s (the anti-lock's cycles make single steps uneven).
    const size_t back = std::min(steps, recent.size());  // steps of history before this one, at most 10
    const float before = back == 0 ? startSpeed : recent[(steps - back) % recent.size()];
    recent[steps % recent.size()] = v;
    ++steps;
    if (v < 1) {
      const float decel = std::max(0.5f, (before - v) / (kStep * static_cast<float>(std::max<size_t>(back, 1))));
      const float rest = std::max(0.f, v) / decel;
      const float restMetres = std::max(0.f, v) * rest / 2;
      const Vec3 travel = run.position() - start;
      report.stopFromTopSeconds = t + rest;
      report.stopFromTopMetres = dot(travel, run.forward()) + restMetres;
      if (t100 >= 0) {
        report.performance.brake100To0Seconds = t + rest - t100;
        report.performance.brake100To0Metres = dot(run.position() - at100, run.forward()) + restMetres;
      }
      break;
    }
    lastSpeed = v;
  }
  run.axes(0);
  report.stopMeanDecelerationG =
      report.stopFromTopSeconds > 0 ? startSpeed / report.stopFromTopSeconds / kGravity : 0.f;
  report.stopHeadingChangeDegrees = turned;
  report.absReleaseShare = brakedSteps ? static_cast<float>(released) / static_cast<float>(brakedSteps) : 0.f;
  report.lockedShareAbsOn = wheelSteps ? static_cast<float>(locked) / static_cast<float>(wheelSteps) : 0.f;
}

void VehicleTestBench::skidPad(VehicleTestReport& report) {
  Run run = open(*tuning_, Surface::Asphalt);
  // The circle turns right: its centre lies to the vehicle's right.
  const Vec3 centre = run.position() + Vec3{kPadRadius, 0, 0};
  const float wheelBase = tuning_->wheelBase;
  float best = 0, windowSum = 0, t = 0, errorSum = 0;
  int windowSteps = 0;
  bool windowOnCircle = true;
  while (t < 120) {
    const float wanted = 6 + 0.25f * t;  // m/s, rising slowly
    const Vec3 p = run.position();
    Vec3 radial = p - centre;
    radial.y = 0;
    const float r = radial.length();
    const Vec3 out = r > 1e-3f ? radial / r : Vec3{-1, 0, 0};
    const Vec3 along = cross(Vec3::up(), out);
    // Pure pursuit of a point on the circle a little ahead.
    const float speed = run.body->velocity().length();
    const float lookAhead = std::max(6.f, 0.8f * speed);
    const float phi = lookAhead / kPadRadius;
    const Vec3 target = centre + (out * std::cos(phi) + along * std::sin(phi)) * kPadRadius;
    const Vec3 local = run.car->transform().inverseTransformPoint(target);
    const float alpha = std::atan2(local.x, local.z);
    // Tyres need slip angles to turn, which pure pursuit alone leaves as a drift outwards: the radial error
    // is steered out as well (proportional and integral).
    const float error = r - kPadRadius;
    errorSum = std::clamp(errorSum + error * kStep, -10.f, 10.f);
    const float steerDegrees =
        std::atan(2 * wheelBase * std::sin(alpha) / lookAhead) * kRadToDeg + 1.5f * error + 0.6f * errorSum;
    const float limit = std::max(1.f, run.car->steerAngle);
    run.axes(std::clamp((wanted - speed) * 0.5f, 0.f, 1.f), std::clamp(steerDegrees / limit, -1.f, 1.f));
    run.step();
    t += kStep;

    const Vec3 w = run.body->angularVelocity();
    windowSum += speed * std::fabs(w.y);
    windowOnCircle &= std::fabs(r - kPadRadius) < kPadTolerance;
    if (++windowSteps == 50) {
      if (windowOnCircle) best = std::max(best, windowSum / 50);
      windowSum = 0;
      windowSteps = 0;
      windowOnCircle = true;
    }
    // The vehicle has left the circle (past its grip) or cannot go faster.
    if (std::fabs(r - kPadRadius) > 4 * kPadTolerance && t > 5) break;
    if (wanted - speed > 4 && t > 10) break;
  }
  report.performance.lateralGripG = best / kGravity;
}

void VehicleTestBench::handBrake(VehicleTestReport& report) {
  Run run = open(*tuning_, Surface::Asphalt);
  run.accelerateTo(50);
  run.axes(0, 0, 1);
  float sum = 0;
  int n = 0;
  // The first 0.2 s the brake takes hold; then 0.5 s of readings (while still moving).
  for (int i = 0; i < 35; ++i) {
    run.step();
    if (i < 10 || run.forwardSpeed() < 2) continue;
    for (WheelCollider* w : {run.car->RearLeftWheelCollider.get(), run.car->RearRightWheelCollider.get()}) {
      WheelHit hit;
      if (w && w->getGroundHit(hit)) {
        sum += hit.forwardSlip;
        ++n;
      }
    }
  }
  report.handBrakeRearSlip = n ? sum / static_cast<float>(n) : 0.f;
  report.performance.handBrakeLocksRear = n > 0 && report.handBrakeRearSlip <= kLockedSlip;
}

void VehicleTestBench::lockUpStop(VehicleTestReport& report) {
  Run run = open(*tuning_, Surface::Asphalt);
  run.car->ABS = false;
  run.accelerateTo(100);
  const int marksBefore = run.marks ? run.marks->numMarks() : 0;
  run.axes(-1);
  int wheelSteps = 0, locked = 0;
  for (float t = 0; t < 20 && run.forwardSpeed() > 3; t += kStep) {
    run.step();
    for (WheelCollider* w : run.wheels()) {
      WheelHit hit;
      if (!w->getGroundHit(hit)) continue;
      ++wheelSteps;
      if (hit.forwardSlip <= kLockedSlip) ++locked;
    }
  }
  report.lockedShareAbsOff = wheelSteps ? static_cast<float>(locked) / static_cast<float>(wheelSteps) : 0.f;
  report.lockSkidSectionsAbsOff = run.marks ? run.marks->numMarks() - marksBefore : 0;
}

void VehicleTestBench::coast(VehicleTestReport& report, Surface surface) {
  const int i = static_cast<int>(surface);
  Run run = open(*tuning_, surface);
  run.accelerateTo(30);
  run.axes(0);
  const Vec3 start = run.position();
  float t = 0;
  while (t < 90 && run.body->velocity().length() > 0.05f) {
    run.step();
    t += kStep;
  }
  if (t >= 90) return;
  report.coastMetres[i] = distance(start, run.position());
  const Vec3 stood = run.position();
  for (int k = 0; k < 150; ++k) run.step();
  report.coastStands[i] = distance(stood, run.position()) < 0.05f;
}

}  // namespace offroad
