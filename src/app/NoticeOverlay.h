#pragma once
// Messages the player must see (the log's notice lines: a save moved aside, a bad data or settings file),
// shown at the top of the screen for kSeconds each, up to kMaximumShown at once, newest below. They go
// into the GUI record like the other overlays (add this module before the renderer); headless they are
// recorded too, so tests can read them.
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"

namespace offroad {

class NoticeOverlay final : public EngineModule {
 public:
  /// How long a notice stays, seconds of wall time.
  static constexpr double kSeconds = 8;
  static constexpr size_t kMaximumShown = 3;

  void present(Engine& engine) override;
  /// The notices on screen in the last frame, oldest first.
  std::vector<std::string> shown() const;

 private:
  struct Shown {
    std::string text;
    double until;
  };
  size_t nextLine_ = 0;
  std::vector<Shown> notices_;
};

}  // namespace offroad
