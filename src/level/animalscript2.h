#pragma once
// The second kind of animal: the first hit by the player's vehicle plays its "death" clip, fails the level
// 2 s later and removes the animal at the same moment (the failure runs first). Its walk is not stopped.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Animation;

class animalscript2 : public Script {
 public:
  static constexpr float kFailDelay = 2;
  static constexpr float kRemoveDelay = 2;

  Handle<Animation> anim;
  bool once = false;

  void start() override { once = false; }
  void onCollisionEnter(const Collision& collision) override;
  void levelFailedFunc();
};

}  // namespace offroad
