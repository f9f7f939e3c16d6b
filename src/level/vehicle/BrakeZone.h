#pragma once
// A brake zone: a trigger volume in which an AI-driven vehicle slows down to `targetSpeed`.
#include "platform/core/Script.h"

namespace offroad {

class BrakeZone : public Script {
 public:
  /// Speed figure (3 x metres per second) to hold inside the zone; 0 or less means stop.
  float targetSpeed = 50;
};

}  // namespace offroad
