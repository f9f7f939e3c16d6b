#pragma once
// Turns its object about one of its own axes at a steady rate (coins, signs, wheels of scenery).
#include "platform/core/Script.h"

namespace offroad {

class rotatethis : public Script {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };

  int RA = Y;
  /// Degrees per second.
  float RotationSpeed = 0;

  void update() override;
};

}  // namespace offroad
