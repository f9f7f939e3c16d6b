/*
 * Each frame reads the player's vehicle into kmh, rpm and gear, then draws the needles and labels
 * from those three values. The vehicle handle is kept between frames and searched for again only
 * when it is empty or its object is inactive.
 */
#include "level/VehicleDashboard.h"

#include <cmath>

#include "level/PlayerVehicle.h"
#include "level/vehicle/VehicleController.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace offroad {

namespace {
/// km/h per speed figure (3 x m/s).
constexpr float kKmhPerFigure = 3.6f / 3;
}  // namespace

// With the default scale, 60 km/h is a quarter of 240, so the angle is -125 + 250 * 0.25 = -62.5;
// 300 km/h stops at 125. The floor of 1 on topKmh prevents division by zero.
float VehicleDashboard::speedAngle(float k) const {
  return startAngle + (endAngle - startAngle) * clamp01(k / std::max(topKmh, 1.f));
}

float VehicleDashboard::rpmAngle(float r) const {
  return startAngle + (endAngle - startAngle) * clamp01(r / std::max(topRpm, 1.f));
}

void VehicleDashboard::update() {
  VehicleController* c = vehicle_.get();
  if (!c || !c->gameObject().activeInHierarchy()) {
    // Cleared before the search, so an inactive vehicle is not kept when no other is found.
    vehicle_ = {};
    c = nullptr;
    if (VehicleController* found = playerVehicle(scene())) {
      vehicle_ = *found;
      c = found;
    }
  }
  if (c) {
    // The absolute value keeps the needle on the scale in reverse: a speed figure of -50 reads 60
    // km/h.
    kmh = std::fabs(c->speed) * kKmhPerFigure;
    rpm = std::max(c->engineRPM, 0.f);
    // currentGear counts from 0, so 0 is shown as "1".
    gear = c->reversing ? "R" : std::to_string(c->currentGear + 1);
  } else {
    // Without a vehicle both needles rest at startAngle.
    kmh = rpm = 0;
    gear = "N";
  }
  if (Image* n = speedNeedle.get()) n->rotation = speedAngle(kmh);
  if (Image* n = rpmNeedle.get()) n->rotation = rpmAngle(rpm);
  if (Text* t = gearText.get()) t->text = gear;
  if (Text* t = speedText.get()) t->text = std::to_string(static_cast<int>(std::lround(kmh)));
}

namespace {
const ClassRegistration<VehicleDashboard> kRegistration("VehicleDashboard", [](ClassBuilder<VehicleDashboard>& c) {
  c.field("kmh", &VehicleDashboard::kmh);
  c.field("rpm", &VehicleDashboard::rpm);
});
}  // namespace

}  // namespace offroad
