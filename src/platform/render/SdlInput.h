#pragma once
// Turns SDL events into the game's input. Keys are read by their place (scancodes) through the player's
// bindings (ActionInput); gamepads through SDL's game controller layer (SdlGamepads: several pads, the one
// used last drives). It reads only the events (and the window size it was told), so tests can feed
// hand-made SDL_Event structs without a window.
//
//   mouse, left button    finger 0 (began / moved / ended); positions in pixels from the bottom left
//   touch screen          fingers 1, 2, ... in the order they touch
//   keys and gamepad      the driving actions and menu keys of ActionInput
//   mouse wheel           "Mouse ScrollWheel", 0.1 per notch, up positive
//   tilt                  hold the right mouse button and move sideways: 4 pixels per degree of tilt about
//                         the screen's normal, up to 90 degrees (acceleration x = sin, y = -cos); releasing
//                         the button levels the device again
#include <cstdint>
#include <map>
#include <optional>

#include "platform/input/ActionInput.h"
#include "platform/input/Input.h"
#include "platform/render/SdlGamepads.h"

union SDL_Event;

namespace offroad {

class SdlInput {
 public:
  /// Pixels of sideways mouse motion per degree of tilt while the right button is held.
  static constexpr float kTiltPixelsPerDegree = 4;
  /// "Mouse ScrollWheel" per notch.
  static constexpr float kScrollPerNotch = 0.1f;
  /// A stick or trigger of a pad that does not drive takes over past this deflection (0..1).
  static constexpr float kPadUseThreshold = 0.25f;

  explicit SdlInput(Input& input) : input_(input), actions_(input) {}

  /// Window size in SDL's event coordinates and the drawable size in pixels (the engine's screen size).
  void setWindowSize(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  /// Translates one event into `input`; returns false for events that are not input.
  bool handle(const SDL_Event& event);
  /// Forgets everything held (focus lost); the engine's input is released too.
  void releaseAll();
  /// Plays the rumble the game asked for this frame on the pad that drives.
  void playRumble();

  ActionInput& actions() { return actions_; }
  SdlGamepads& gamepads() { return pads_; }

  /// The key's name on the current keyboard layout ("Z" for the US "W" on AZERTY); empty when SDL has none.
  static std::string layoutKeyName(PhysicalKey key);

 private:
  Vec2 mousePixels(int x, int y) const;
  /// Events of a pad that does not drive are dropped until one of them is a real use of the pad.
  bool acceptPadEvent(int instanceId, bool isUse);

  Input& input_;
  ActionInput actions_;
  SdlGamepads pads_;
  int windowW_ = 1280, windowH_ = 720, pixelW_ = 1280, pixelH_ = 720;
  bool mouseFinger_ = false;
  bool tilting_ = false;
  int tiltAnchorX_ = 0;
  std::map<int64_t, int> touchFingers_;  // SDL finger id -> game finger id
};

}  // namespace offroad
