#pragma once
// A vehicle's measured figures, as the vehicle test bench (`offroad cartest`) finds them on a flat asphalt
// test surface and stores them in data/vehicles.json under the vehicle's "performance" object. The store's
// panels show them; a test re-measures them.
namespace offroad {

struct VehiclePerformance {
  /// False until the figures were measured (the vehicle's data has no "performance" object).
  bool measured = false;
  /// Seconds from standstill at full throttle to 100 km/h (engine running); 0 when it never gets there.
  float zeroTo100Seconds = 0;
  /// Highest speed at full throttle on the flat, km/h.
  float topSpeedKmh = 0;
  /// Distance (metres) and time (seconds) from 100 km/h to a standstill at full brake, anti-lock on; 0 when
  /// not measured (the vehicle never reaches 100 km/h). The store shows any figure of 0 as not measured.
  float brake100To0Metres = 0;
  float brake100To0Seconds = 0;
  /// Steady lateral acceleration held on a 40 m skid-pad circle, in g.
  float lateralGripG = 0;
  /// The hand brake alone locks both rear wheels on asphalt.
  bool handBrakeLocksRear = false;
};

}  // namespace offroad
