#pragma once
// Turns a water surface slowly about its own up axis, 11 degrees per second, so the water seems to flow.
#include "platform/core/Script.h"

namespace offroad {

class waterRotate : public Script {
 public:
  static constexpr float kDegreesPerSecond = 11;
  void update() override;
};

}  // namespace offroad
