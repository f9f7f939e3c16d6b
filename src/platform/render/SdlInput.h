#pragma once
// Turns SDL events into the game's input. A pure translation: it reads only the event (and the window size
// it was told), so tests can feed hand-made SDL_Event structs without a window.
//
//   mouse, left button    finger 0 (began / moved / ended); positions in pixels from the bottom left
//   touch screen          fingers 1, 2, ... in the order they touch
//   arrows, WASD          axes "Horizontal" and "Vertical" (-1..1), and their keys
//   Space / Left Shift    axes "Jump" / "Fire2" (0 or 1), and their keys
//   Escape (Android back) the back key; F1-F6, F12, Return, Tab, i, l, e, q, r as keys
//   mouse wheel           "Mouse ScrollWheel", 0.1 per notch, up positive
//   gamepad               left stick x -> "Horizontal"; right trigger minus left trigger -> "Vertical";
//                         A -> "Jump"; X -> "Fire2"; B or Back -> the back key
//   tilt                  hold the right mouse button and move sideways: 4 pixels per degree of tilt about
//                         the screen's normal, up to 90 degrees (acceleration x = sin, y = -cos); releasing
//                         the button levels the device again
#include <cstdint>
#include <map>
#include <optional>

#include "platform/input/Input.h"

union SDL_Event;

namespace offroad {

class SdlInput {
 public:
  /// Pixels of sideways mouse motion per degree of tilt while the right button is held.
  static constexpr float kTiltPixelsPerDegree = 4;
  /// Stick deflection below this fraction reads as 0.
  static constexpr float kStickDeadZone = 0.15f;
  /// "Mouse ScrollWheel" per notch.
  static constexpr float kScrollPerNotch = 0.1f;

  explicit SdlInput(Input& input) : input_(input) {}

  /// Window size in SDL's event coordinates and the drawable size in pixels (the engine's screen size).
  void setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Translates one event into `input`; returns false for events that are not input.
  bool handle(const SDL_Event& event);
  /// Forgets everything held (focus lost); the engine's input is released too.
  void releaseAll();

  /// The game's key for an SDL key code, if it has one.
  static std::optional<KeyCode> keyFor(int32_t sdlKey);

 private:
  Vec2 mousePixels(int x, int y) const;
  void key(KeyCode k, bool down);
  void updateAxes();
  void setAxis(const char* name, float value, float& last);

  Input& input_;
  int windowW_ = 1280, windowH_ = 720, pixelW_ = 1280, pixelH_ = 720;
  bool mouseFinger_ = false;
  bool tilting_ = false;
  int tiltAnchorX_ = 0;
  std::map<int64_t, int> touchFingers_;  // SDL finger id -> game finger id
  // Keys and pad controls that feed the axes.
  bool left_ = false, right_ = false, up_ = false, down_ = false, keyA_ = false, keyD_ = false, keyW_ = false,
       keyS_ = false, space_ = false, shift_ = false;
  float stickX_ = 0, leftTrigger_ = 0, rightTrigger_ = 0;
  bool padA_ = false, padX_ = false;
  float lastH_ = 0, lastV_ = 0, lastJump_ = 0, lastFire2_ = 0;
};

}  // namespace offroad
