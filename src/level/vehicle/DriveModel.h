#pragma once
// The drive model's rules on plain numbers: steering limit, engine speed, motor torque with traction control,
// brake torque with anti-lock and hand brake, the differential, the anti-roll bars, reversing and the
// overturn timer. VehicleController feeds them from its wheels and body every physics step; tests feed them
// numbers directly.
//
// Units: speed figure = 3 x body speed in metres per second; wheel speeds in revolutions per minute; torques
// in newton metres; angles in degrees; slips as the wheel physics reports them (dimensionless).
#include "platform/math/Vector.h"

namespace offroad {

class DriveModel {
 public:
  /// Forward slip above which traction control cuts a wheel's torque and anti-lock releases its brake.
  static constexpr float kSlipLimit = 0.35f;
  /// A wheel turning faster than this (either way) gets no motor torque.
  static constexpr float kMaxDrivenWheelRpm = 3000;
  /// Reversing above this speed figure gives no motor torque.
  static constexpr float kMaxReverseSpeed = 55;
  /// Hand brake torque on the rear wheels, as a multiple of `brake`.
  static constexpr float kHandbrakeFactor = 1.25f;
  /// Hand brake and brake pedals count as pulled above this input.
  static constexpr float kPedalThreshold = 0.1f;

  /// Largest front wheel angle at a speed figure: `defSteerAngle` standing, `highspeedsteerAngle` from
  /// `highspeedsteerAngleAtspeed` on, linear between.
  static float steerLimit(float defSteerAngle, float highspeedsteerAngle, float highspeedsteerAngleAtspeed,
                          float speed);
  /// A front wheel's steering angle: steerAngle x steerInput, limited to +-steerAngle.
  static float frontWheelSteer(float steerAngle, float steerInput);
  /// The wheel speed w of the engine and clutch rules, from both front wheels (rpm x radius, metres).
  static float wheelSpeedFigure(float frontLeftRpm, float frontLeftRadius, float frontRightRpm,
                                float frontRightRadius);

  struct EngineInputs {
    float minEngineRPM = 1000;
    float maxEngineRPM = 8000;
    int currentGear = 0;
    /// gearSpeed of the current gear (speed figure), above 0.
    float gearSpeed = 30;
    /// w of wheelSpeedFigure.
    float wheelSpeed = 0;
    float clutchInput = 0;
    /// brakeInput while reversing, otherwise gasInput (0..1).
    float pedal = 0;
  };
  /// The engine speed the engine moves towards (before the random wobble and fuel), rpm.
  static float targetEngineRpm(const EngineInputs& in);
  /// The engine speed after one physics step of `dt` seconds: moves towards (target + wobble) x fuelInput by
  /// the fraction 2 x dt. `wobble` is the random part, -50..50 rpm.
  static float nextEngineRpm(float engineRPM, float target, float wobble, float fuelInput, float dt);

  struct MotorInputs {
    /// Torque offered to this wheel (engineTorque, or half of it with four driven wheels).
    float torque = 0;
    float speed = 0;
    float maxspeed = 220;
    float frontLeftRpm = 0;
    float rearLeftRpm = 0;
    bool engineRunning = true;
    bool reversing = false;
    bool ASR = true;
    /// This wheel's forward slip on the ground; 0 when it does not touch the ground.
    float forwardSlip = 0;
    float clutchInput = 0;
    float gasInput = 0;
    float brakeInput = 0;
    float fuelInput = 1;
    /// differentialRatioLeft for a left wheel, differentialRatioRight for a right one.
    float differentialRatio = 1;
    float boostInput = 1;
    /// engineTorqueCurve of the current gear, evaluated at `speed`.
    float torqueFactor = 1;
  };
  /// Motor torque for one driven wheel; negative while reversing.
  static float motorTorque(const MotorInputs& in);

  struct BrakeInputs {
    float brake = 4000;
    float brakeInput = 0;
    float handbrakeInput = 0;
    bool reversing = false;
    bool ABS = true;
    bool isRear = false;
    /// The wheel's brake torque before this step (a front wheel keeps it while the hand brake is pulled).
    float currentBrakeTorque = 0;
    /// This wheel's forward slip on the ground; 0 when it does not touch the ground.
    float forwardSlip = 0;
  };
  /// Brake torque for one wheel this step.
  static float brakeTorque(const BrakeInputs& in);

  struct Differential {
    float ratioLeft = 1;
    float ratioRight = 1;
    /// R - L limited to -50..50 (0 without a differential).
    float difference = 0;
  };
  /// Torque shares of the driven axle from the sizes of its wheels' rpm. Without a differential both are 1.
  static Differential differential(bool useDifferential, float leftRpm, float rightRpm);

  /// Suspension travel of one wheel, 0 (fully compressed) .. 1 (hanging); 1 off the ground.
  /// `contactHeight` is the contact point's height in the wheel's own frame (metres, below 0).
  static float wheelTravel(bool grounded, float contactHeight, float radius, float suspensionDistance);
  /// Anti-roll force of one axle, newtons: a grounded left wheel pushes the body up by -force, a right one by
  /// +force.
  static float antiRollForce(float leftTravel, float rightTravel, float antiRoll);

  /// Whether the vehicle reverses now (player-driven vehicles).
  static bool isReversing(float brakeInput, float forwardVelocity, bool canGoReverseNow);
  /// The next canGoReverseNow. `forwardVelocity` in metres per second.
  static bool canGoReverse(bool autoReverse, float brakeInput, float speed, float forwardVelocity,
                           bool current);

  /// Time to add to `resetTime` this frame: `dt` for a roll angle strictly between 60 and 300 degrees and
  /// `dt` again, separately, for such a pitch angle. `eulerDeg` as Transform reports it (each in [0, 360)).
  static float overturnTime(const Vec3& eulerDeg, float dt);
  /// Seconds overturned after which the vehicle is set upright, and how far it is lifted then (metres).
  static constexpr float kResetAfter = 3;
  static constexpr float kResetLift = 3;
  static constexpr float kResetBelowSpeed = 5;
};

}  // namespace offroad
