#pragma once
// What the animal scripts share: the animal's animation player, the first hit by the player's vehicle (it
// plays the "death" clip once) and the level failing for an animal when the script's delayed call runs.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Animation;

class LevelAnimal : public Script {
 public:
  /// The animal's animation player, with a clip "death".
  Handle<Animation> anim;
  /// Hit by the player's vehicle.
  bool once = false;

  void start() override { once = false; }
  /// Fails the level for an animal; the scripts call it by name, delayed.
  void levelFailedFunc();

 protected:
  /// True for the first hit by the player's vehicle (tag "Player"), which also plays the "death" clip.
  bool firstHitByPlayer(const Collision& collision);
};

}  // namespace offroad
