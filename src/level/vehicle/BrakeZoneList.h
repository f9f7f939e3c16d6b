#pragma once
// Groups a scene's brake zones; it takes no part in driving.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class BrakeZoneList : public Script {
 public:
  std::vector<Handle<Transform>> brakeZones;
};

}  // namespace offroad
