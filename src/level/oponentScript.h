#pragma once
// On an opponent vehicle: counts its own arrivals at a finish line, for inspection.
#include "platform/core/Script.h"

namespace offroad {

class oponentScript : public Script {
 public:
  /// Entries into a trigger tagged "LevelFinish" since start.
  int countop = 0;

  void start() override { countop = 0; }
  void onTriggerEnter(Collider& other) override;
  /// Fails the level run; nothing in the game calls it.
  void failed_this();
};

}  // namespace offroad
