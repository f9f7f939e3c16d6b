#pragma once
// The frame-rate overlay (registered as "FPS(3)"): a small draggable window showing the measured frame
// rate, e.g. "59.9 FPS", green at 30 and above, yellow at 10 and below, red between. Samples every
// `frequency` seconds of game time; while the game is paused the frame term is skipped (see update()).
#include <string>

#include "platform/core/Script.h"
#include "platform/ui/Gui.h"

namespace offroad {

class FPS3 : public Script {
 public:
  /// The window's rectangle in screen pixels (GUI coordinates); dragging moves it.
  Rect startRect{10, 10, 75, 50};
  bool updateColor = true;
  bool allowDrag = true;
  /// Seconds of game time between two samples.
  float frequency = 0.5f;
  /// Decimals shown, clamped to 0..10 when used.
  int nbDecimal = 1;

  void start() override;
  void update() override;
  void onGui() override;
  void DoMyWindow(int windowID);

  /// The last sample as shown, without " FPS", and its colour.
  const std::string& sampleText() const { return sFPS; }
  Color sampleColor() const { return color; }
  /// The colour of a sample: green at 30 and above, yellow at 10 and below, red between.
  static Color colorFor(float fps);
  /// The sample text for a rate with `decimals` clamped to 0..10.
  static std::string format(float fps, int decimals);

 private:
  Routine FPS();
  float accum = 0;
  int frames = 0;
  Color color = Color::white();
  std::string sFPS;
  bool hasStyle_ = false;
  GuiStyle style;
};

}  // namespace offroad
