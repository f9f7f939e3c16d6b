#include "display/FPS3.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

Color FPS3::colorFor(float fps) {
  if (fps >= 30) return Color::green();
  if (fps <= 10) return Color::yellow();
  return Color::red();
}

std::string FPS3::format(float fps, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 10), static_cast<double>(fps));
  return text;
}

void FPS3::start() { startRoutine("FPS", FPS()); }

void FPS3::update() {
  // While the game is paused the frame time is 0 and the term is 0 / 0: such frames add nothing, so the first
  // sample after a pause averages the frames that ran.
  const Time& t = engine().time();
  if (t.deltaTime() <= 0) return;
  accum += t.timeScale / t.deltaTime();
  ++frames;
}

Routine FPS3::FPS() {
  accum = 0;
  frames = 1;
  for (;;) {
    const float fps = accum / static_cast<float>(std::max(frames, 1));
    sFPS = format(fps, nbDecimal);
    color = colorFor(fps);
    accum = 0;
    frames = 0;
    co_await WaitSeconds{frequency};
  }
}

void FPS3::onGui() {
  Gui& gui = engine().gui();
  if (!hasStyle_) {
    style = gui.labelStyle();
    style.textColor = Color::white();
    style.centered = true;
    hasStyle_ = true;
  }
  gui.color = updateColor ? color : Color::white();
  // startRect is in points: the window grows with the screen as the other overlays do.
  gui.setScale(Gui::overlayScale(engine().screen()));
  startRect = gui.window(0, startRect, [this](int id) { DoMyWindow(id); }, "");
  gui.resetScale();
}

void FPS3::DoMyWindow(int) {
  Gui& gui = engine().gui();
  gui.label({0, 0, startRect.width, startRect.height}, sFPS + " FPS", style);
  if (allowDrag) gui.dragWindow({0, 0, static_cast<float>(engine().screen().width()), static_cast<float>(engine().screen().height())});
}

namespace {
const ClassRegistration<FPS3> kRegistration("FPS(3)", [](ClassBuilder<FPS3>& c) {
  c.field("updateColor", &FPS3::updateColor);
  c.field("allowDrag", &FPS3::allowDrag);
  c.field("frequency", &FPS3::frequency);
  c.field("nbDecimal", &FPS3::nbDecimal);
  c.readOnly<std::string>("sFPS", [](const FPS3& f) { return f.sampleText(); });
});
}  // namespace

}  // namespace offroad
