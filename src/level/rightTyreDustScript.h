#pragma once
// Dust behind one wheel while the player's vehicle is on the road (tag "track") and faster than speed figure
// 40. Sits on the wheel's trigger that touches the road; the last contact of a physics step decides.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class VehicleController;

class rightTyreDustScript : public Script {
 public:
  static constexpr float kMinimumSpeed = 40;

  Handle<GameObject> rightTyreDust;

  void start() override;
  void onTriggerStay(Collider& other) override;

 private:
  Handle<VehicleController> car_;
};

}  // namespace offroad
