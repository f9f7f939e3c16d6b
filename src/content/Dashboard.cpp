/*
 * Builds the driving display in code: a round dial with two scales, two needles and text, and the
 * marks on the minimap. Each builder first makes sure the pictures exist, then creates the
 * elements and hands them to a script component on the dial or the map. The same angle and range
 * constants place the numbers and configure the dial's script, which keeps the scale and the
 * needles in agreement.
 */
#include "content/Dashboard.h"

#include <cmath>
#include <string>

#include "content/DashboardPictures.h"
#include "content/UiBuilder.h"
#include "level/MinimapMarkers.h"
#include "level/VehicleDashboard.h"
#include "platform/core/Scene.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {

constexpr Vec2 kMiddle{0.5f, 0.5f};

// A panel that shows `art` and takes no pointer hits, so it does not block what lies beneath it.
// The panel must come with an Image, which is used here without a check.
GameObject& picture(Scene& s, GameObject& parent, const std::string& name, const std::string& art, Vec2 size,
                    Vec2 anchor = kMiddle, Vec2 offset = {0, 0}, Color tint = Color::white()) {
  GameObject& o = ui::panel(s, &parent, name, anchor, offset, size, tint);
  Image& image = *o.getComponent<Image>();
  image.picture = art;
  image.raycastTarget = false;
  return o;
}

}  // namespace

VehicleDashboard& buildDashboard(Scene& s, GameObject& parent, float d, float fromBottom) {
  dashboard_pictures::ensure();
  using namespace dashboard_pictures;
  // Anchored to the middle of the parent's bottom edge; y grows downwards, so the negative offset
  // lifts the dial by `fromBottom`.
  GameObject& dial = picture(s, parent, "dashboard", "hudDial", {d, d}, {0.5f, 1}, {0, -fromBottom});
  const float r = d / 2;
  // The numbers round the scales: km/h outside every 40, rpm x 1000 inside every 2000.
  auto at = [&](float degrees, float radius) {
    // Zero degrees points straight up and angles grow clockwise: 90 degrees gives (radius, 0), to
    // the right of the middle.
    return Vec2{std::sin(degrees * kDegToRad) * radius, -std::cos(degrees * kDegToRad) * radius};
  };
  for (int kmh = 0; kmh <= static_cast<int>(kTopKmh); kmh += 40) {
    // A straight-line scale: half of the top speed lands halfway between the start and end angles.
    const float a = kStartAngle + (kEndAngle - kStartAngle) * static_cast<float>(kmh) / kTopKmh;
    ui::label(s, &dial, "dashboardKmh" + std::to_string(kmh), std::to_string(kmh), kMiddle, at(a, r * 0.67f), {40, 18},
              d * 0.075f);
  }
  for (int rpm = 0; rpm <= 8; rpm += 2) {
    // The label counts thousands, so 4 is placed at 4000 rpm on the scale.
    const float a = kStartAngle + (kEndAngle - kStartAngle) * static_cast<float>(rpm) * 1000 / kTopRpm;
    ui::label(s, &dial, "dashboardRpm" + std::to_string(rpm), std::to_string(rpm), kMiddle, at(a, r * 0.33f), {20, 14},
              d * 0.06f, {0.75f, 0.78f, 0.82f, 1});
  }
  ui::label(s, &dial, "dashboardRpmUnit", "x1000", kMiddle, {0, r * 0.42f}, {60, 14}, d * 0.05f, {0.6f, 0.63f, 0.68f, 1});
  // The needles are narrow strips as long as the dial is wide, turned about the dial's middle (their own):
  // no wider than they must be, since every pixel of a picture costs even where it is clear.
  GameObject& rpmNeedle = picture(s, dial, "rpmNeedle", "hudNeedleSmall", {d * 0.125f, d});
  GameObject& speedNeedle = picture(s, dial, "speedNeedle", "hudNeedle", {d * 0.125f, d});
  GameObject& gear = ui::label(s, &dial, "gearText", "N", kMiddle, {0, -r * 0.24f}, {d * 0.3f, d * 0.16f}, d * 0.13f,
                               {1, 0.62f, 0.2f, 1});
  GameObject& speed = ui::label(s, &dial, "speedText", "0", kMiddle, {0, r * 0.62f}, {d * 0.5f, d * 0.16f}, d * 0.14f);
  ui::label(s, &dial, "speedUnit", "km/h", kMiddle, {0, r * 0.8f}, {d * 0.4f, d * 0.1f}, d * 0.065f,
            {0.75f, 0.78f, 0.82f, 1});

  VehicleDashboard& script = dial.addComponent<VehicleDashboard>();
  script.speedNeedle = *speedNeedle.getComponent<Image>();
  script.rpmNeedle = *rpmNeedle.getComponent<Image>();
  script.gearText = *gear.getComponent<Text>();
  script.speedText = *speed.getComponent<Text>();
  // These must match the constants used for the numbers above, or the needles would point beside
  // the values they show.
  script.startAngle = kStartAngle;
  script.endAngle = kEndAngle;
  script.topKmh = kTopKmh;
  script.topRpm = kTopRpm;
  return script;
}

void buildMinimapMarks(Scene& s, GameObject& map) {
  dashboard_pictures::ensure();
  MinimapMarkers& marks = map.addComponent<MinimapMarkers>();
  // All three marks start in the middle of the map. The tints tell the opponents apart, red for
  // the first and blue for the second, while the player's larger arrow keeps its own colours.
  marks.opponent1 = *picture(s, map, "minimapOpponent1", "hudDot", {16, 16}, kMiddle, {0, 0}, {0.95f, 0.25f, 0.2f, 1})
                         .getComponent<UiElement>();
  marks.opponent2 = *picture(s, map, "minimapOpponent2", "hudDot", {16, 16}, kMiddle, {0, 0}, {0.25f, 0.5f, 1, 1})
                         .getComponent<UiElement>();
  marks.playerArrow = *picture(s, map, "minimapArrow", "hudArrow", {28, 28}).getComponent<UiElement>();
}

}  // namespace offroad
