#pragma once
// The map camera: it follows the player's vehicle from above, keeping its own height.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class minimap : public Script {
 public:
  static constexpr float kFindDelay = 0.5f;

  /// The player's vehicle, or none.
  Handle<Transform> target;

  void start() override;
  void ActivateSelectedCar();
  void update() override;
};

}  // namespace offroad
