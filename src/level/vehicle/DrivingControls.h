#pragma once
// How the vehicle controller turns keys, on-screen buttons, device tilt and the on-screen steering wheel into
// its driving inputs, and which on-screen controls it shows. Each rule reads the controller's settings and
// writes its inputs; VehicleController calls them in its frame step and GUI pass.
namespace offroad {

class Gui;
class Input;
class VehicleController;

class DrivingControls {
 public:
  /// Keys and axes (scenes without touch controls): "i" starts or stops the engine, the vertical axis gives
  /// throttle and brake (10 per second), "Jump" the hand brake, the horizontal axis the steering (20 per
  /// second), "Fire2" the boost. Shift keys E (up) and Q (down) for the manual gearbox are read by the
  /// gearbox.
  static void keyRules(VehicleController& c, const Input& input, float dt);
  /// On-screen buttons of the chosen kind.
  static void buttonRules(VehicleController& c);
  /// The keys' own eased inputs while touch controls are on (see keyAssist).
  struct KeyAssist {
    float gas = 0, brake = 0, steer = 0;
  };
  /// On the desktop, with touch controls on, the keys and the gamepad drive as well: each input eases as the
  /// key rules ease it and the controller takes whichever is stronger, the on-screen control or the key.
  /// "i" starts or stops the engine.
  static void keyAssist(VehicleController& c, const Input& input, float dt, KeyAssist& keys);
  /// Tilt steering, when useAccelerometerForSteer: steerInput = acceleration x (g) x gyroTiltMultiplier.
  static void tiltRule(VehicleController& c, const Input& input);
  /// The on-screen steering wheel, when steeringWheelControl.
  static void steeringWheelRule(VehicleController& c, const Input& input, float dt);
  /// GUI pass: shows and hides the buttons for the steering mode, draws the wheel and the debug overlay.
  static void onScreenControls(VehicleController& c, Gui& gui, float timeScale);
};

}  // namespace offroad
