#pragma once
// A loading bar that fills over a fixed time: each time its object is switched on, the fill starts empty and
// grows to `fullWidth` over `seconds` of game time, with the percentage on `percent` if set.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class Text;
class UiElement;

class LoadingBar : public Script {
 public:
  /// Seconds to fill, > 0.
  float seconds = 5;
  /// The growing part; its width goes from 0 to fullWidth (reference pixels).
  Handle<UiElement> fill;
  float fullWidth = 600;
  /// Optional "45%" label.
  Handle<Text> percent;

  void onEnable() override;
  void update() override;

  /// Part filled, 0..1.
  float progress() const;

 private:
  void apply();
  float elapsed_ = 0;
};

}  // namespace offroad
