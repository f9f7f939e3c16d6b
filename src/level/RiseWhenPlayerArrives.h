#pragma once
// A trigger that sets off scenery as the player's vehicle arrives: every rotate_ it names (status move_once)
// starts easing to its height, a barrier rising or a gate sinking.
#include <vector>

#include "level/rotate_.h"
#include "platform/core/Handle.h"

namespace offroad {

class RiseWhenPlayerArrives : public Script {
 public:
  std::vector<Handle<rotate_>> targets;

  void onTriggerEnter(Collider& other) override;
};

}  // namespace offroad
