#pragma once
// --autodrive: the AI driver takes the player's vehicle along the level's waypoint course. Once the selected
// vehicle is switched on (after the scene's first frame), this module puts an AI driver on it; it does so
// again after every scene load.
#include "platform/core/EngineModule.h"

namespace offroad {

class AutodriveModule final : public EngineModule {
 public:
  void render(Engine& engine) override;
  void sceneLoaded(Engine& engine) override { attached_ = false; }

 private:
  bool attached_ = false;
};

}  // namespace offroad
