#pragma once
// Dust behind both rear wheels while the player's vehicle is on the road (tag "track") and faster than speed
// figure 20. Sits on a trigger that touches the road; the last contact of a physics step decides.
#include "level/TyreDustTrigger.h"
#include "platform/core/Handle.h"

namespace offroad {

class tyreDustScript : public TyreDustTrigger {
 public:
  static constexpr float kMinimumSpeed = 20;

  Handle<GameObject> leftTyreDust;
  Handle<GameObject> rightTyreDust;

  void onTriggerStay(Collider& other) override;
};

}  // namespace offroad
