#pragma once
// An animal on its rounds (walked by a WaypointMover on its own object). The first hit by the player's
// vehicle plays its "death" clip, stops its walk for good and fails the level 3 s later.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Animation;

class AnimalScript : public Script {
 public:
  static constexpr float kFailDelay = 3;

  /// The animal's animation player, with a clip "death".
  Handle<Animation> anim;
  /// Hit by the player's vehicle.
  bool once = false;

  void start() override { once = false; }
  void onCollisionEnter(const Collision& collision) override;
  void levelFailedFunc();
};

}  // namespace offroad
