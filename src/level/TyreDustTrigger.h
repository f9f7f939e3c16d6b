#pragma once
// What the tyre-dust scripts share: a wheel trigger that touches the road finds the player's vehicle when it
// starts, and a contact raises dust when it is with the road (tag "track") and the vehicle runs faster than
// the script's speed figure. The last contact of a physics step decides.
#include <optional>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class VehicleController;

class TyreDustTrigger : public Script {
 public:
  void start() override;

 protected:
  /// Whether this contact shows the dust; nothing when there is no player vehicle (the dust stays as it is).
  /// `minimumSpeed` is in the vehicle's speed figure (its `speed`).
  std::optional<bool> raisesDust(const Collider& ground, float minimumSpeed) const;

 private:
  Handle<VehicleController> car_;
};

}  // namespace offroad
