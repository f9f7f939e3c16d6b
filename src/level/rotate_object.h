#pragma once
// Turns its object about its own x axis at 100 degrees per second (a windmill, a water wheel).
#include "platform/core/Script.h"

namespace offroad {

class rotate_object : public Script {
 public:
  static constexpr float kDegreesPerSecond = 100;
  void update() override;
};

}  // namespace offroad
