#pragma once
// A vehicle's performance panel in the store (car1performance .. car5performance): its name and four
// measured figures as numbers and bars: top speed, acceleration (0-100 km/h), braking (100-0 km/h) and
// lateral grip. The figures are the test bench's, read from the vehicle's data; a vehicle not measured yet
// says so instead of showing made-up numbers.
#include <array>
#include <optional>
#include <string>

#include "content/VehiclePerformance.h"
#include "platform/math/Vector.h"

namespace offroad {

class GameObject;
class Scene;
struct VehicleTuning;

/// The bench's figures of a vehicle (VehicleTuning::performance), or nothing when it has not been measured.
std::optional<VehiclePerformance> measuredPerformance(const VehicleTuning& tuning);

struct PerformanceRow {
  std::string caption;
  /// "142 km/h"; "not measured" when the bench has no figure for it (none at all, or a 0 it could not take).
  std::string figure;
  /// 0..1; how good the figure is among off-road vehicles (longer is better); 0 when not measured.
  float bar = 0;
  bool measured = false;
};
/// The four rows of a panel, in order: top speed, acceleration, braking, grip.
std::array<PerformanceRow, 4> performanceRows(const std::optional<VehiclePerformance>& figures);

/// Builds the panel `name` under `parent` (switched off) for a vehicle titled `title`.
GameObject& buildPerformancePanel(Scene& scene, GameObject& parent, const std::string& name,
                                  const std::string& title, const std::optional<VehiclePerformance>& figures,
                                  Vec2 size);

}  // namespace offroad
