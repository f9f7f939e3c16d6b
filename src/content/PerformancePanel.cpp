/*
 * Turns a vehicle's bench figures into texts and bar lengths, then lays them out as a panel of
 * captions, figures and bars. measuredPerformance hands on the figures or nothing, performanceRows
 * makes four rows of them, and buildPerformancePanel draws those rows and a closing note. Missing
 * figures travel through as an empty optional, so each later step has its own answer for them.
 */
#include "content/PerformancePanel.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "content/MenuWidgets.h"
#include "content/UiBuilder.h"
#include "content/VehicleTuning.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiElement.h"

namespace offroad {

namespace {
using namespace menu_ui;

// `pattern` must hold exactly one floating-point conversion. A result longer than 31 characters is
// cut short rather than written past `text`.
std::string format(const char* pattern, float value) {
  char text[32];
  std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
  return text;
}

const char* const kNotMeasured = "not measured";

// Where a figure sits between a poor and an excellent value for an off-road vehicle, 0..1.
float scale(float value, float poor, float excellent) {
  // `poor` may be the larger number, for figures where less is better: both differences then
  // change sign and the quotient still rises towards `excellent`. A 0-100 time of 12 s gives (12 -
  // 20) / (4 - 20) = 0.5. The two ends must differ.
  return std::clamp((value - poor) / (excellent - poor), 0.f, 1.f);
}
}  // namespace

std::optional<VehiclePerformance> measuredPerformance(const VehicleTuning& tuning) {
  if (!tuning.performance.measured) return std::nullopt;
  return tuning.performance;
}

std::array<PerformanceRow, 4> performanceRows(const std::optional<VehiclePerformance>& f) {
  // Each row starts as not measured and is overwritten only when its figure is usable; the indices
  // below rely on this order.
  std::array<PerformanceRow, 4> rows{{{"TOP SPEED", kNotMeasured, 0, false},
                                      {"0-100 KM/H", kNotMeasured, 0, false},
                                      {"BRAKING 100-0", kNotMeasured, 0, false},
                                      {"GRIP", kNotMeasured, 0, false}}};
  if (!f) return rows;
  // A figure of 0 is one the bench could not take (a vehicle that never reaches 100 km/h has no stop from
  // it): the row says so rather than showing "0 m" as if it were a figure.
  auto show = [](PerformanceRow& row, const std::string& figure, float bar) {
    row.figure = figure;
    row.bar = bar;
    row.measured = true;
  };
  if (f->topSpeedKmh > 0) show(rows[0], format("%.0f km/h", f->topSpeedKmh), scale(f->topSpeedKmh, 60, 200));
  // A time of 0 can mean two things, so the top speed settles it: above 0, the row counts as
  // measured with an empty bar; otherwise it stays not measured.
  if (f->zeroTo100Seconds > 0)
    show(rows[1], format("%.1f s", f->zeroTo100Seconds), scale(f->zeroTo100Seconds, 20, 4));
  else if (f->topSpeedKmh > 0)
    show(rows[1], "never", 0);  // measured: it never got to 100 km/h
  if (f->brake100To0Metres > 0)
    show(rows[2], format("%.0f m", f->brake100To0Metres), scale(f->brake100To0Metres, 70, 30));
  if (f->lateralGripG > 0) show(rows[3], format("%.2f g", f->lateralGripG), scale(f->lateralGripG, 0.3f, 1.3f));
  return rows;
}

// Texts and bar lengths are fixed here and the figures are not kept, so new figures need a new
// panel. Every child's name begins with `name`, which keeps the parts of several panels apart.
GameObject& buildPerformancePanel(Scene& s, GameObject& parent, const std::string& name,
                                  const std::string& title, const std::optional<VehiclePerformance>& figures,
                                  Vec2 size) {
  GameObject& panel = s.createObject(name, &parent);
  panel.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
  text(s, &panel, name + "Title", title, {0, 0}, {24, 20}, {size.x - 48, 40}, 32, palette::kText,
       TextAlign::Left);
  const auto rows = performanceRows(figures);
  const float barWidth = size.x - 48;
  for (size_t i = 0; i < rows.size(); ++i) {
    const PerformanceRow& row = rows[i];
    const float y = 82 + 62 * static_cast<float>(i);
    const std::string rowName = name + "Row" + std::to_string(i);
    text(s, &panel, rowName + "Caption", row.caption, {0, 0}, {24, y}, {barWidth * 0.6f, 26}, 20,
         palette::kMutedText, TextAlign::Left);
    text(s, &panel, rowName + "Figure", row.figure, {1, 0}, {-24, y}, {barWidth * 0.5f, 26}, row.measured ? 22 : 18,
         row.measured ? palette::kText : palette::kMutedText, TextAlign::Right);
    GameObject& track =
        ui::panel(s, &panel, rowName + "Track", {0, 0}, {24, y + 32}, {barWidth, 10}, {1, 1, 1, 0.1f});
    track.getComponent<Image>()->cornerRadius = 5;
    track.getComponent<Image>()->raycastTarget = false;
    // An empty bar gets no object, just its track.
    if (row.bar > 0) {
      GameObject& bar = ui::panel(s, &track, rowName + "Bar", {0, 0.5f}, {0, 0}, {barWidth * row.bar, 10},
                                  palette::kAccent);
      bar.getComponent<Image>()->cornerRadius = 5;
      bar.getComponent<Image>()->raycastTarget = false;
    }
  }
  // The test for missing figures must come first, as the next one reads through the optional.
  const std::string note = !figures                      ? "The test bench has not measured this vehicle yet."
                           : figures->handBrakeLocksRear ? "Hand brake locks the rear wheels."
                                                         : "Hand brake slows without locking.";
  text(s, &panel, name + "Note", note, {0, 1}, {24, -18}, {barWidth, 24}, 17, palette::kMutedText,
       TextAlign::Left);
  panel.setActive(false);
  return panel;
}

}  // namespace offroad
