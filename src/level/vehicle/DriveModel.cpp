/*
 * Works out steering, engine speed, torques, anti-roll force and reversing from arguments alone.
 * Nothing is stored here: values that carry over between steps, such as engine speed or the
 * permission to reverse, come in as arguments and go back as results. wheelSpeedFigure feeds
 * targetEngineRpm, whose result nextEngineRpm eases towards; differential supplies the ratio used
 * by motorTorque, and two wheelTravel results feed antiRollForce.
 */
#include "level/vehicle/DriveModel.h"

#include <cmath>

#include "platform/math/MathUtil.h"

namespace offroad {

float DriveModel::steerLimit(float defSteerAngle, float highspeedsteerAngle, float highspeedsteerAngleAtspeed,
                             float speed) {
  // A reference speed of 0 or less counts as already reached, which avoids the division. With 40
  // and 10 degrees and a reference of 100, speed 50 gives 25 degrees.
  const float t = highspeedsteerAngleAtspeed > 0 ? clamp01(speed / highspeedsteerAngleAtspeed) : 1.f;
  return defSteerAngle + (highspeedsteerAngle - defSteerAngle) * t;
}

float DriveModel::frontWheelSteer(float steerAngle, float steerInput) {
  // Taking the size keeps the lower bound below the upper one even for a negative steerAngle.
  const float limit = std::fabs(steerAngle);
  return clampf(steerAngle * steerInput, -limit, limit);
}

float DriveModel::wheelSpeedFigure(float frontLeftRpm, float frontLeftRadius, float frontRightRpm,
                                   float frontRightRadius) {
  // The sum is taken before the absolute value, so wheels turning opposite ways cancel out. Two
  // wheels at 300 rpm and 0.4 m give about 36.9.
  return std::fabs(frontLeftRpm * frontLeftRadius + frontRightRpm * frontRightRadius) * 0.5f / 3.25f;
}

float DriveModel::targetEngineRpm(const EngineInputs& in) {
  // Start of the line at wheel speed 0. With a minimum of 1000, gear 0 starts at -1000, which the
  // added minEngineRPM below brings to 0; higher gears start lower.
  const float a = -in.minEngineRPM * static_cast<float>(in.currentGear + 1);
  const float t = in.gearSpeed > 0 ? clamp01(in.wheelSpeed / (in.gearSpeed * 1.25f)) : 1.f;
  const float base = a + (in.maxEngineRPM - a) * t;
  const float c = in.clutchInput;
  // The clutch blends wheel-driven and pedal-driven speed. Fully open with half pedal and a
  // maximum of 8000 it gives 4000; with no pedal the clamp below lifts 0 to minEngineRPM.
  const float target = (base + in.minEngineRPM) * (1 - c) + c * in.pedal * in.maxEngineRPM;
  return clampf(target, in.minEngineRPM * c, in.maxEngineRPM);
}

float DriveModel::nextEngineRpm(float engineRPM, float target, float wobble, float fuelInput, float dt) {
  // With fuelInput 0 the goal is 0 whatever the target, so the engine runs down gradually: at dt
  // 0.02, 1000 rpm becomes 960.
  return lerp(engineRPM, (target + wobble) * fuelInput, 2 * dt);
}

float DriveModel::motorTorque(const MotorInputs& in) {
  float t = in.torque;
  // The rpm limit looks at the two left wheels whichever wheel the torque is for.
  if (in.speed > in.maxspeed || std::fabs(in.frontLeftRpm) > kMaxDrivenWheelRpm ||
      std::fabs(in.rearLeftRpm) > kMaxDrivenWheelRpm || !in.engineRunning)
    t = 0;
  if (in.reversing && in.speed > kMaxReverseSpeed) t = 0;
  if (in.ASR && std::fabs(in.forwardSlip) > kSlipLimit) t = 0;
  // In reverse the brake pedal acts as throttle, and the differential, boost and gear curve are
  // left out.
  if (in.reversing) return -t * (1 - in.clutchInput) * in.brakeInput;
  // The cap stops the product of pedal, fuel and ratio from exceeding full torque; boost and the
  // gear curve still scale the result afterwards.
  return t * (1 - in.clutchInput) * std::fmin(1.f, in.gasInput * in.fuelInput * in.differentialRatio) *
         in.boostInput * in.torqueFactor;
}

float DriveModel::brakeTorque(const BrakeInputs& in) {
  float torque = 0;
  // The hand brake is tested first, so while it is pulled the brake pedal does not set the torque.
  if (in.handbrakeInput > kPedalThreshold) {
    torque = in.isRear ? in.brake * kHandbrakeFactor * in.handbrakeInput : in.currentBrakeTorque;
  } else if (in.brakeInput > kPedalThreshold && !in.reversing) {
    torque = in.brake * in.brakeInput;
  }
  // Each step works the torque out afresh, so the brake pedal bites again once slip is back at
  // 0.35 or less. A pulled hand brake bypasses this and can hold a sliding wheel.
  if (in.ABS && in.handbrakeInput < kPedalThreshold && std::fabs(in.forwardSlip) > kSlipLimit) torque = 0;
  return torque;
}

DriveModel::Differential DriveModel::differential(bool useDifferential, float leftRpm, float rightRpm) {
  Differential d;
  if (!useDifferential) return d;
  const float l = std::fabs(leftRpm), r = std::fabs(rightRpm);
  d.difference = clampf(r - l, -50, 50);
  const float sum = r + l;
  // Both wheels standing: the formula divides by zero; full torque to both is what it tends to.
  if (sum < 1e-4f) return d;
  // Left 100 and right 140 rpm give difference 40 and sum 240: right is 285/240, cut to 1, and
  // left 205/240, about 0.85.
  d.ratioRight = clamp01((d.difference + sum + 5) / sum);
  d.ratioLeft = clamp01((sum + 5 - d.difference) / sum);
  return d;
}

float DriveModel::wheelTravel(bool grounded, float contactHeight, float radius, float suspensionDistance) {
  if (!grounded || suspensionDistance <= 0) return 1;
  // A contact at -0.5 with radius 0.4 and distance 0.2 gives 0.5. The result is not clamped.
  return (-contactHeight - radius) / suspensionDistance;
}

float DriveModel::antiRollForce(float leftTravel, float rightTravel, float antiRoll) {
  return (leftTravel - rightTravel) * antiRoll;
}

bool DriveModel::isReversing(float brakeInput, float forwardVelocity, bool canGoReverseNow) {
  return brakeInput > kPedalThreshold && forwardVelocity < 1 && canGoReverseNow;
}

bool DriveModel::canGoReverse(bool autoReverse, float brakeInput, float speed, float forwardVelocity,
                              bool current) {
  if (autoReverse) return true;
  // Letting go of the brake at low speed grants reverse; braking while rolling forwards withdraws
  // it. Otherwise the old answer stands, so braking to a halt does not run into reverse until the
  // pedal is released.
  if (brakeInput < kPedalThreshold && speed < 5) return true;
  if (brakeInput > 0 && forwardVelocity > 1) return false;
  return current;
}

float DriveModel::overturnTime(const Vec3& eulerDeg, float dt) {
  // A tilt of -70 degrees arrives as 290 and counts, while -50 arrives as 310 and does not. Tipped
  // on both axes, time adds up twice as fast.
  auto tipped = [](float a) { return a > 60 && a < 300; };
  return (tipped(eulerDeg.z) ? dt : 0.f) + (tipped(eulerDeg.x) ? dt : 0.f);
}

}  // namespace offroad
