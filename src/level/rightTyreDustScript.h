#pragma once
// Dust behind one wheel while the player's vehicle is on the road (tag "track") and faster than speed figure
// 40. Sits on the wheel's trigger that touches the road; the last contact of a physics step decides.
#include "level/TyreDustTrigger.h"
#include "platform/core/Handle.h"

namespace offroad {

class rightTyreDustScript : public TyreDustTrigger {
 public:
  static constexpr float kMinimumSpeed = 40;

  Handle<GameObject> rightTyreDust;

  void onTriggerStay(Collider& other) override;
};

}  // namespace offroad
