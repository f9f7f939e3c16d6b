#pragma once
// Keeps what a camera shows across the screen when the screen is narrower than 16:9: its vertical field of
// view widens so that a 4:3 or 16:10 screen sees as far to the sides as a 16:9 one (the showroom's vehicle
// then stays clear of the performance panel beside it). On 16:9 and wider screens the field of view is
// `fieldOfView16x9` itself.
#include "platform/core/Script.h"

namespace offroad {

class KeepHorizontalView : public Script {
 public:
  /// Vertical field of view on a 16:9 screen, degrees (0..180).
  float fieldOfView16x9 = 40;

  void lateUpdate() override;

  /// The vertical field of view, degrees, that shows on a screen of `aspect` (width / height) what
  /// `fieldOfView16x9` shows across a 16:9 one.
  static float forAspect(float fieldOfView16x9, float aspect);
};

}  // namespace offroad
