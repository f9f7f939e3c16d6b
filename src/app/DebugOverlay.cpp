#include "app/DebugOverlay.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/Script.h"
#include "platform/ui/Gui.h"

namespace offroad {

namespace {
constexpr size_t kMaxLines = 48;
constexpr float kLineHeight = 15;
// Characters that fit on one line of the window at the overlay's font size.
constexpr size_t kLineCharacters = 92;
}  // namespace

void DebugOverlay::present(Engine& engine) {
  if (engine.input().getKeyDown(KeyCode::F1)) visible_ = !visible_;
  // World debug lines are recorded (and drawn) only while the overlay is up.
  engine.debugDraw().enabled = visible_;
  if (!visible_) return;

  // As many lines as the window holds below its title (the screen in points at the overlays' scale).
  const float scale = Gui::overlayScale(engine.screen());
  const float roomLines = (static_cast<float>(engine.screen().height()) / scale - 20 - 28) / kLineHeight;
  const size_t maxLines = std::clamp(static_cast<size_t>(std::max(roomLines, 0.f)), size_t{2}, kMaxLines);
  lines_.clear();
  char clock[160];
  std::snprintf(clock, sizeof clock, "scene %s   time %.2f s   time scale %g   frame %ld",
                engine.scenes().activeName().c_str(), engine.time().time(), engine.time().timeScale,
                engine.time().frameCount());
  lines_.push_back(clock);
  if (Scene* scene = engine.scenes().active()) {
    lines_.push_back(std::to_string(scene->objects().size()) + " objects");
    scene->forEachScript([&](Script& s) {
      if (lines_.size() >= maxLines || !s.hasGameObject() || !s.isActiveAndEnabled()) return;
      const ClassInfo* info = Registry::instance().classOf(s);
      if (!info) return;
      // A script with many fields gets continuation lines, so no line runs past the window.
      std::string line = s.gameObject().name + " / " + info->name;
      for (const FieldInfo& f : info->fields) {
        if (!f.get) continue;
        const std::string item = "  " + f.name + "=" + toText(f.get(s));
        if (line.size() + item.size() > kLineCharacters) {
          if (lines_.size() >= maxLines) return;
          lines_.push_back(line);
          line = "    ";
        }
        line += item;
      }
      if (lines_.size() < maxLines) lines_.push_back(line);
    });
  }

  // Laid out in points at the overlays' scale, so it reads the same on any window and display.
  Gui& gui = engine.gui();
  gui.setScale(scale);
  const float width = 620, height = kLineHeight * static_cast<float>(lines_.size()) + 28;
  const float x = static_cast<float>(engine.screen().width()) / scale - width - 10;
  gui.color = Color{1, 1, 1, 0.9f};
  gui.window(
      9001, {x, 10, width, height},
      [&](int) {
        GuiStyle style;
        style.fontSize = 13;
        for (size_t i = 0; i < lines_.size(); ++i)
          gui.label({8, 22 + kLineHeight * static_cast<float>(i), width - 16, kLineHeight}, lines_[i], style);
      },
      "Debug (F1)");
  gui.resetScale();
}

}  // namespace offroad
