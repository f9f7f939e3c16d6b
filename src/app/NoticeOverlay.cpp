/*
 * Turns new notice lines of the engine's log into timed entries and draws each as a small window.
 * A call to present reads on from where the last one stopped, drops expired and surplus entries,
 * then draws what is left. Expiry uses unscaled time, so a slowed game does not hold a notice up.
 */
#include "app/NoticeOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Gui.h"

namespace offroad {

void NoticeOverlay::present(Engine& engine) {
  const Log& log = engine.log();
  const double now = engine.time().unscaledTime();
  // Line numbers run on while lines() starts at firstIndex(): with nextLine_ 5 and firstIndex() 8,
  // reading starts at 8, so the subtraction below cannot wrap.
  for (size_t i = std::max(nextLine_, log.firstIndex()); i < log.endIndex(); ++i) {
    const LogLine& line = log.lines()[i - log.firstIndex()];
    if (line.level == LogLevel::Notice) notices_.push_back({line.text, now + kSeconds});
  }
  nextLine_ = log.endIndex();
  std::erase_if(notices_, [now](const Shown& s) { return s.until <= now; });
  while (notices_.size() > kMaximumShown) notices_.erase(notices_.begin());
  if (notices_.empty()) return;

  Gui& gui = engine.gui();
  const Color saved = gui.color;
  // Laid out in points at the overlays' scale.
  const float scale = Gui::overlayScale(engine.screen());
  gui.setScale(scale);
  const float screenWidth = static_cast<float>(engine.screen().width()) / scale;
  const float width = std::min(screenWidth - 40, 900.f);
  const float height = 58;
  const float x = (screenWidth - width) / 2;
  float y = 16;
  GuiStyle style;
  style.fontSize = 18;
  style.textColor = {1, 0.95f, 0.8f, 1};
  for (const Shown& s : notices_) {
    // The last second fades out.
    const float fade = static_cast<float>(std::clamp(s.until - now, 0.0, 1.0));
    gui.color = {1, 1, 1, fade};
    // Each window gets its own id: -100, -101 and -102 for three notices.
    gui.window(-100 - static_cast<int>(&s - notices_.data()), Rect{x, y, width, height},
               [&](int) { gui.label(Rect{12, 6, width - 24, height - 12}, s.text, style); }, "");
    y += height + 8;
  }
  gui.resetScale();
  gui.color = saved;
}

std::vector<std::string> NoticeOverlay::shown() const {
  std::vector<std::string> out;
  for (const Shown& s : notices_) out.push_back(s.text);
  return out;
}

}  // namespace offroad
