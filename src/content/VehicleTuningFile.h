#pragma once
// Reading vehicle tunings from a JSON file (data/vehicles.json):
//
//   { "vehicles": [ { "name": "car1", "title": "Black pickup", "body": "pickup", "paint": [0.1, 0.1, 0.1],
//                     "mass": 1650, "totalGears": 4, "gearSpeed": [30, 55, 80, 105],
//                     "engineTorqueCurve": [ [[0, 1], [30, 0.9], [45, 0]], ... ], "driveWheels": "rear", ...
//                     } ] }
//
// Every field of VehicleTuning may be given under its own name (bodySize is [x, y, z]); fields left out keep
// their defaults. "driveWheels" is "front", "rear" or "all". A torque curve is a list of [speed, factor]
// keys. "performance" holds the figures the vehicle test bench measured (VehiclePerformance, every figure
// present). Unknown fields are errors, so a misspelt one never goes unnoticed.
#include <string>
#include <utility>
#include <vector>

#include "content/VehicleTuning.h"

namespace offroad {

/// One vehicle read from a file: a usable tuning, or the reason it cannot be used.
struct VehicleTuningResult {
  VehicleTuning tuning;
  /// Empty when `tuning` is valid; otherwise "<file>: vehicle <index> ('<name>'): <problem>" or a problem of
  /// the whole file ("<file>: cannot be read").
  std::string error;
  bool ok() const { return error.empty(); }
};

class VehicleTuningFile {
 public:
  /// data/vehicles.json of the game's data folder.
  static std::string defaultPath();
  /// Reads a file; a file that cannot be read or parsed gives one failed result.
  static std::vector<VehicleTuningResult> load(const std::string& path);
  /// Parses JSON text; `source` names it in errors. Each vehicle is validated as well.
  static std::vector<VehicleTuningResult> parse(const std::string& text, const std::string& source);
  /// Sets the "performance" object of each named vehicle in the file and writes it back (the file is
  /// replaced only once the new one is complete; fields keep their order). Returns empty on success,
  /// otherwise what went wrong, naming the file (and the vehicle when one is missing).
  static std::string storePerformance(const std::string& path,
                                      const std::vector<std::pair<std::string, VehiclePerformance>>& figures);
};

}  // namespace offroad
