#pragma once
// The in-play instrument: the speed and rev needles turn to the player's vehicle's speed and engine speed,
// and the gear and the digital speed show beside them. It looks the vehicle (tagged "Player") up again
// whenever it has none, since the selected vehicle is switched on a moment after the level starts.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Image;
class Text;
class VehicleController;

class VehicleDashboard : public Script {
 public:
  /// The needles (turned about their pivots), the gear ("R" reversing, else 1, 2, 3...) and the speed in km/h.
  Handle<Image> speedNeedle, rpmNeedle;
  Handle<Text> gearText, speedText;
  /// Needle angles, degrees clockwise from straight up, at 0 and at the top of each scale.
  float startAngle = -125, endAngle = 125;
  float topKmh = 240, topRpm = 8000;

  /// What the instrument shows now.
  float kmh = 0, rpm = 0;
  std::string gear = "N";

  /// The needle's angle for a speed (km/h) and for engine speed (rpm), clamped to the scales.
  float speedAngle(float kmh) const;
  float rpmAngle(float rpm) const;

  void update() override;

 private:
  Handle<VehicleController> vehicle_;
};

}  // namespace offroad
