#pragma once
// Keeps a piece of the level's UI from under the on-screen steering wheel while the player steers with it
// (the run values' isSteering). While the element's place overlaps the wheel's square, it stands right of the
// square, `gap` reference pixels off; with the arrows chosen it stays where it is.
//
// The script sits on the element (an object with a UiElement) and moves only its offset, after the frame's
// updates. It works from the offset it finds there, so a BannerClearance added before it on the same object
// places the element first (below a banner) and this one then moves it sideways when that place is in the
// wheel's square.
#include "platform/core/Script.h"
#include "platform/math/Vector.h"

namespace offroad {

class Screen;

class WheelClearance : public Script {
 public:
  /// Reference pixels between the wheel's square and the element.
  float gap = 12;

  void awake() override;
  void lateUpdate() override;

  /// The wheel's square on a screen of that size, screen pixels, origin top left (y down).
  static Rect wheelSquare(const Screen& screen);

 private:
  /// The offset found before this script moved the element, and the one it set, reference pixels.
  Vec2 base_, placed_;
};

}  // namespace offroad
