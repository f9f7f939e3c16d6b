#pragma once
// The stand-in ads in the window. The desktop build has no ad network, so every ad it "shows" is the game's
// own house ad: a banner strip with the coin, the name and the tagline at the banner's place, and a
// full-screen card over the game for an interstitial or a rewarded video, with its countdown in the corner,
// until it closes. They go into the GUI record, so the renderer draws them over everything (add this module
// before the renderer); headless they are recorded like any GUI.
#include "platform/core/EngineModule.h"

namespace offroad {

class AdOverlay final : public EngineModule {
 public:
  void present(Engine& engine) override;
};

}  // namespace offroad
