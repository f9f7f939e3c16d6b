#pragma once
// The debug overlay, toggled with F1: the running scene, the clock, and every active script with its
// inspectable fields, read through the class registry. It is the quickest way to see why a level does
// what it does, and it works headless too (its lines are recorded like any GUI).
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"

namespace offroad {

class DebugOverlay final : public EngineModule {
 public:
  /// Draws into the GUI record; must be added before the renderer so its lines are drawn the same frame.
  void present(Engine& engine) override;
  bool visible() const { return visible_; }
  /// The text lines shown in the last frame the overlay was visible.
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  bool visible_ = false;
  std::vector<std::string> lines_;
};

}  // namespace offroad
