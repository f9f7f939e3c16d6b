#pragma once
// The gearbox and clutch rules on plain numbers. The gear change itself (0.5 s with the throttle held at 0)
// is a routine of VehicleController; these functions say when to change and how the clutch moves.
//
// Speeds are speed figures (3 x metres per second); `gearSpeed` holds one speed per forward gear.
#include <vector>

namespace offroad {

class Gearbox {
 public:
  /// Length of a gear change, seconds.
  static constexpr float kShiftSeconds = 0.5f;
  /// Shift up at gearSpeed[gear] x kUpFactor, down below gearSpeed[gear - 1] x kDownFactor.
  static constexpr float kUpFactor = 1.1f;
  static constexpr float kDownFactor = 0.9f;

  struct ClutchInputs {
    float clutchInput = 0;
    float speed = 0;
    /// gearSpeed[0].
    float firstGearSpeed = 30;
    /// w of DriveModel::wheelSpeedFigure.
    float wheelSpeed = 0;
    /// brakeInput while reversing, otherwise gasInput.
    float pedal = 0;
    float handbrakeInput = 0;
    bool changingGear = false;
    /// Frame time, seconds.
    float dt = 0;
  };
  /// The clutch after one frame, 0 (engaged) .. 1 (open).
  static float nextClutch(const ClutchInputs& in);

  /// The gear the automatic gearbox changes to now, or -1 for none. `frontLeftRpm` above 0 means the wheel
  /// turns forward, which an up-shift needs.
  static int automaticShift(int currentGear, int totalGears, bool changingGear, float speed,
                            const std::vector<float>& gearSpeed, float frontLeftRpm);
  /// The gear a manual shift request asks for (within 0 .. totalGears - 1), or -1 when it changes nothing.
  static int manualShift(int currentGear, int totalGears, bool shiftUp, bool shiftDown);
};

}  // namespace offroad
