/*
 * Decides how far the clutch opens and which gear comes next, without storing anything. The shift
 * functions only return the wanted gear or -1. The caller carries out the change and reports it
 * through changingGear, which blocks further automatic shifts and opens the clutch above
 * first-gear speed.
 */
#include "level/vehicle/Gearbox.h"

#include "level/vehicle/DriveModel.h"
#include "platform/math/MathUtil.h"

namespace offroad {

float Gearbox::nextClutch(const ClutchInputs& in) {
  float clutch = in.clutchInput;
  if (in.speed <= in.firstGearSpeed) {
    if (in.handbrakeInput < DriveModel::kPedalThreshold) {
      const float slipping = in.firstGearSpeed > 0 ? 1 - in.wheelSpeed / in.firstGearSpeed : 0.f;
      const float base = clampf(0.25f * slipping, 0, 0.25f);
      // No pedal aims at a fully open clutch, full pedal at base. With wheel speed 15 of 30, base
      // is 0.125, and half pedal gives 0.5625.
      const float target = 1 + (base - 1) * in.pedal;
      clutch = lerp(clutch, target, 50 * in.dt);
    } else {
      // A pulled hand brake opens the clutch whatever the pedal does, so the engine can rev
      // freely.
      clutch = lerp(clutch, 1, 10 * in.dt);
    }
  } else {
    clutch = lerp(clutch, in.changingGear ? 1.f : 0.f, 10 * in.dt);
  }
  return clamp01(clutch);
}

int Gearbox::automaticShift(int currentGear, int totalGears, bool changingGear, float speed,
                            const std::vector<float>& gearSpeed, float frontLeftRpm) {
  if (changingGear) return -1;
  const int gears = static_cast<int>(gearSpeed.size());
  // Rejecting a gear outside the table keeps the reads below in range.
  if (currentGear < 0 || currentGear >= gears) return -1;
  // Speeds of 30 and 60 shift up from gear 0 at 33 and back below 27; the gap prevents flipping
  // between gears.
  if (currentGear < totalGears - 1 && currentGear + 1 < gears &&
      speed >= gearSpeed[currentGear] * kUpFactor && frontLeftRpm > 0)
    return currentGear + 1;
  if (currentGear >= 1 && speed < gearSpeed[currentGear - 1] * kDownFactor) return currentGear - 1;
  return -1;
}

int Gearbox::manualShift(int currentGear, int totalGears, bool shiftUp, bool shiftDown) {
  // Up wins when both are requested, except in top gear, where the down request is taken.
  if (shiftUp && currentGear < totalGears - 1) return currentGear + 1;
  if (shiftDown && currentGear > 0) return currentGear - 1;
  return -1;
}

}  // namespace offroad
