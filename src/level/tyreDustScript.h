#pragma once
// Dust behind both rear wheels while the player's vehicle is on the road (tag "track") and faster than speed
// figure 20. Sits on a trigger that touches the road; the last contact of a physics step decides.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class VehicleController;

class tyreDustScript : public Script {
 public:
  static constexpr float kMinimumSpeed = 20;

  Handle<GameObject> leftTyreDust;
  Handle<GameObject> rightTyreDust;

  void start() override;
  void onTriggerStay(Collider& other) override;

 private:
  Handle<VehicleController> car_;
};

}  // namespace offroad
