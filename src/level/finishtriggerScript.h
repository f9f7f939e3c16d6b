#pragma once
// The finish line of a race: counts the vehicles that cross it ("Player", "opo1", "opo2"); when an opponent
// is the first one counted, the level run fails 0.2 s later. The player's own finish is playerController1's.
#include "platform/core/Script.h"

namespace offroad {

class finishtriggerScript : public Script {
 public:
  static constexpr float kFailDelay = 0.2f;

  /// Vehicle arrivals counted since start (each counted collider entering adds 1).
  int countcar = 0;

  void start() override { countcar = 0; }
  void onTriggerEnter(Collider& other) override;
  void failed_this();
};

}  // namespace offroad
