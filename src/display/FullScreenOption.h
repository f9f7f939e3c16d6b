#pragma once
// F5 switches between fullscreen at the display's resolution and a 1280 x 720 window. The rule acts only
// in the frame the key goes down, so holding it toggles once.
#include "platform/core/Script.h"

namespace offroad {

class FullScreenOption : public Script {
 public:
  void update() override;
};

}  // namespace offroad
