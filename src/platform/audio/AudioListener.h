#pragma once
// Marks the object the player hears from. Without an active one, sound is heard from the scene object
// tagged "MainCamera" (and from the world origin when there is none of either).
#include "platform/core/Component.h"

namespace offroad {

class AudioListener : public Behaviour {
 public:
  void onAttached() override;
};

}  // namespace offroad
