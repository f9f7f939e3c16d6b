#pragma once
// The vehicle's head, brake and reverse lamps. Runs in the vehicle controller's frame step while the player
// controls the vehicle (`canControl`). A lamp is a Light; a MeshRenderer on the same object is its lens,
// which glows in the light's colour as bright as the lamp is lit.
//
// Levels are 0 (dark) .. 1 (fully lit); dt in seconds.
#include "platform/math/Vector.h"

namespace offroad {

class Input;
class Light;
class VehicleController;

class VehicleLights {
 public:
  /// brakeLightInput after one frame: towards 1 while the brake is above 0.1, else towards 0, by 5 x dt.
  static float nextBrakeLightInput(float current, float brakeInput, float dt);
  /// Brake lamps: dark while reversing, otherwise the eased brake level.
  static float brakeLightIntensity(bool reversing, float brakeLightInput);
  /// Reverse lamps: the eased brake level while reversing, otherwise fading from `current` towards 0 by
  /// 5 x dt.
  static float reverseLightIntensity(bool reversing, float brakeLightInput, float current, float dt);
  /// headLightsOn after a frame: toggled by the "l" key going down, except on an AI-driven vehicle.
  static bool nextHeadLightsOn(bool headLightsOn, bool lKeyWentDown, bool aiDriven);

  /// The whole lamp step for one frame.
  static void update(VehicleController& vehicle, const Input& input, float dt);
  /// Sets a lamp's brightness and lets its lens glow with it.
  static void setLamp(Light& lamp, float intensity);
  /// Switches a lamp on or off; its lens glows only while it is on.
  static void switchLamp(Light& lamp, bool on);

 private:
  static void lensGlow(Light& lamp, float level);
};

}  // namespace offroad
