#pragma once
// Keeps a piece of the UI out from under the ad banners. The banner the main menu asks for stays at the top
// left for the rest of the run, over every later screen (nothing hides it); a piece there (the level's
// countdown and minimap; on a screen narrower than 16:9, where the banner reaches further down, the store's
// and level selection's back buttons and titles) would be covered, and its buttons would give their touches
// to the banner. While a
// displayed banner covers the element's own place, the element stands just beside the banners, to their
// right or below them, `gap` reference pixels off; once no banner covers that place it goes back.
//
// The script sits on the element (an object with a UiElement) and moves only its offset, after the frame's
// updates, so the drawing of the same frame sees it. The element's own place is its offset when it wakes.
#include "platform/core/Script.h"
#include "platform/math/Vector.h"

namespace offroad {

class BannerClearance : public Script {
 public:
  /// Stands right of the banners (true) or below them (false).
  bool sideways = true;
  /// Reference pixels between a banner's edge and the element.
  float gap = 12;

  void awake() override;
  void lateUpdate() override;

 private:
  /// The element's offset when no banner is in the way, reference pixels.
  Vec2 ownOffset_;
};

}  // namespace offroad
