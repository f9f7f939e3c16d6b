#pragma once
// The vehicle test bench: drives one of the game's vehicles headless on a flat test surface, the way a
// test driver would, with the real controller (keys, gearbox, anti-lock, traction control) on the real
// wheel physics, and measures it. `offroad cartest` prints its figures and stores them in the vehicle data;
// the tests re-measure them and check the braking, coasting and hand-brake behaviour it reports.
//
// Runs, each in a fresh scene on a 600 x 8000 m surface at height 0 (asphalt unless told):
//   - launch: engine started, full throttle from standstill to top speed (0-100 km/h time, top speed);
//   - stop: full brake from top speed with anti-lock on (100-0 km/h distance and time, mean deceleration,
//     heading kept, anti-lock activity);
//   - skid-pad: a 40 m circle driven by a path follower while the speed rises slowly (lateral grip);
//   - hand brake: at 50 km/h, throttle off and the hand brake pulled (rear wheel slip);
//   and with Options::checks also a lock-up stop from 100 km/h with anti-lock off, and coasting from
//   30 km/h with no pedal on asphalt, grass and sand.
//
// Deterministic: the same tuning gives the same figures. Units as the field names say; km/h for speeds
// unless noted, g = 9.81 m/s^2.
#include <memory>
#include <string>

#include "content/VehiclePerformance.h"
#include "content/VehicleTuning.h"

namespace offroad {

class Engine;
class Scene;
class VehicleController;

struct VehicleTestReport {
  VehiclePerformance performance;

  // Full brake from top speed, anti-lock on.
  float stopFromTopSeconds = 0;
  float stopFromTopMetres = 0;
  /// Mean deceleration of the stop (top speed / stopping time), g.
  float stopMeanDecelerationG = 0;
  /// Largest change of heading during the stop, degrees.
  float stopHeadingChangeDegrees = 0;
  /// Share of braked wheel steps (above 3 m/s) in which the anti-lock released the brake, 0..1.
  float absReleaseShare = 0;
  /// Share of wheel steps (above 3 m/s) with a locked wheel (forward slip at -0.9 or below), 0..1, and the
  /// most physics steps in a row any wheel stayed locked.
  float lockedShareAbsOn = 0;
  int longestLockSteps = 0;
  /// Tyre grip limit of the vehicle's forward friction on asphalt (the curve's peak times stiffness): the
  /// mean deceleration a perfect stop would reach, in g.
  float tyrePeakGripG = 0;

  // With Options::checks only.
  /// Full brake from 100 km/h with anti-lock off: share of wheel steps locked, skid-mark sections laid.
  float lockedShareAbsOff = -1;
  int lockSkidSectionsAbsOff = -1;
  /// Released at 30 km/h with no pedal: metres rolled until it stands, and whether it then stays put
  /// (moves less than 5 cm over the next 3 s). Asphalt, grass, sand; -1 when it never stopped in 90 s.
  float coastMetres[3] = {-1, -1, -1};
  bool coastStands[3] = {false, false, false};

  /// Mean rear forward slip with the hand brake pulled at 50 km/h (-1 locked).
  float handBrakeRearSlip = 0;
};

class VehicleTestBench {
 public:
  struct Options {
    /// Also run the anti-lock-off stop and the coasting runs.
    bool checks = false;
  };

  VehicleTestBench();
  ~VehicleTestBench();
  VehicleTestBench(const VehicleTestBench&) = delete;
  VehicleTestBench& operator=(const VehicleTestBench&) = delete;

  /// Measures a valid tuning (VehicleTuning::validate() empty). Runs on its own headless engine.
  VehicleTestReport measure(const VehicleTuning& tuning, const Options& options);
  VehicleTestReport measure(const VehicleTuning& tuning) { return measure(tuning, Options{}); }

 private:
  enum class Surface { Asphalt, Grass, Sand };
  struct Run;
  /// Loads a fresh bench scene with the vehicle standing at the origin facing +z, its engine started.
  Run open(const VehicleTuning& tuning, Surface surface);
  void launch(VehicleTestReport& report);
  /// Continues the launch run from top speed.
  void stopFromTop(Run& run, VehicleTestReport& report);
  void skidPad(VehicleTestReport& report);
  void handBrake(VehicleTestReport& report);
  void lockUpStop(VehicleTestReport& report);
  void coast(VehicleTestReport& report, Surface surface);

  std::unique_ptr<Engine> engine_;
  const VehicleTuning* tuning_ = nullptr;
  Surface surface_ = Surface::Asphalt;
};

}  // namespace offroad
