#pragma once
// A trigger at a bridge: when the player's vehicle arrives, 0.1 s later the next bridge's planks are handed
// to the physics simulation and the previous bridge's frozen, and `Precollider` is switched on at once.
// Every arrival repeats it.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Rigidbody;

class Kinamatic_True_false : public Script {
 public:
  static constexpr float kDelay = 0.1f;

  std::vector<Handle<Rigidbody>> NextBridge;
  std::vector<Handle<Rigidbody>> PreviousBridge;
  Handle<GameObject> Precollider;

  void onTriggerEnter(Collider& other) override;
  /// NextBridge dynamic, then PreviousBridge kinematic (a body in both ends kinematic).
  void setKinamatics();
};

}  // namespace offroad
