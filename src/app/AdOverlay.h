#pragma once
// Placeholders for the stand-in ads in the window: each displayed banner as a labelled box at its place, a
// full-screen ad or rewarded video as a curtain over the game until it closes. They go into the GUI record,
// so the renderer draws them over everything (add this module before the renderer); headless they are
// recorded like any GUI.
#include "platform/core/EngineModule.h"

namespace offroad {

class AdOverlay final : public EngineModule {
 public:
  void present(Engine& engine) override;
};

}  // namespace offroad
