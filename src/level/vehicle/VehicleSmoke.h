#pragma once
// Wheel-slip smoke and exhaust puffs. At start every wheel gets its own copy of the asphalt smoke template
// (and, only when there is one, of the sand template); at the end of every physics step each wheel's smoke
// follows its slip on the ground surface under the vehicle, and the exhaust follows the engine and throttle.
//
// Speeds are speed figures (3 x metres per second); slips in the units of WheelHit.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Prefab.h"

namespace offroad {

class ParticleEmitter;
class VehicleController;

class VehicleSmoke {
 public:
  /// Exhaust puffs per second with the throttle closed (gasInput at most 0.05) and open.
  static constexpr float kIdleExhaustRate = 4;
  static constexpr float kThrottleExhaustRate = 15;
  /// From this speed figure on the exhaust shows nothing.
  static constexpr float kExhaustTopSpeed = 20;

  /// A wheel slips when its |sideways slip| is above 0.25 or its |forward slip| above 0.5.
  static bool slipping(float sidewaysSlip, float forwardSlip);
  /// Whether one wheel's smoke emits after this step. `rightSurface`: the ground is this smoke's surface.
  /// It starts only above speed 1; once on it stays on while the wheel slips on that surface.
  static bool wheelSmokeOn(bool emitting, bool rightSurface, bool wheelSlipping, float speed);
  struct Exhaust {
    bool emitting = false;
    /// Puffs per second; kept as it was while not emitting.
    float rate = 0;
  };
  static Exhaust exhaust(bool engineRunning, float speed, float gasInput, float currentRate);

  /// Makes the wheel smoke copies (start of the controller). Without an asphalt template none are made.
  static void setUp(VehicleController& vehicle);
  /// One physics step of wheel smoke and exhaust; `onAsphalt` / `onSand` say what ground the vehicle is on.
  static void update(VehicleController& vehicle, bool onAsphalt, bool onSand);

 private:
  static void makeCopies(VehicleController& vehicle, const Prefab& smoke,
                         std::vector<Handle<ParticleEmitter>>& out);
  static void wheelSmoke(VehicleController& vehicle, std::vector<Handle<ParticleEmitter>>& emitters,
                         bool rightSurface);
};

}  // namespace offroad
