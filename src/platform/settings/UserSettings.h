#pragma once
// The player's settings: sound volumes, driving feel, bindings, graphics and the window. Kept in their own
// file (SettingsFile), never in the saved game record. Every number has its range beside it; the file reader
// and the settings screen keep values inside it.
#include "platform/input/InputBindings.h"

namespace offroad {

struct SoundSettings {
  /// Loudness factors 0..1. They scale what the game's own "Sound" and "Music" switches let through: music
  /// is the menu tune, effects everything else.
  float master = 1, music = 1, effects = 1;
  bool operator==(const SoundSettings&) const = default;
};

struct DrivingSettings {
  /// 0.25..3: how fast keys turn the wheels and how far a stick must be pushed for full lock (1 = as tuned).
  float steeringSensitivity = 1;
  /// 0..1: how much the steering narrows with speed (1 = as the vehicle is tuned, 0 = the full angle at any
  /// speed).
  float speedSteering = 1;
  /// 0.5..5: steering per g of sideways tilt (the vehicle's own default is 2).
  float tiltSensitivity = 2;
  /// 0..0.5 g: sideways tilt below this steers nothing.
  float tiltDeadZone = 0;
  bool operator==(const DrivingSettings&) const = default;
};

struct GraphicsSettings {
  /// Shadow map side in pixels: 0 (no shadows), 512, 1024, 2048 or 4096.
  int shadowResolution = 2048;
  /// 0.25..2: how far scenery is drawn, as a share of the level's own distance.
  float sceneryDistance = 1;
  bool vsync = true;
  /// Frames per second at most, 30..500; 0 for no cap (vsync alone).
  int frameCap = 0;
  bool operator==(const GraphicsSettings&) const = default;
};

struct WindowPlacement {
  /// Windowed client size in pixels, 160x120 .. 16384x16384; remembered when the game closes.
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool operator==(const WindowPlacement&) const = default;
};

struct UserSettings {
  SoundSettings sound;
  DrivingSettings driving;
  InputBindings bindings = InputBindings::defaults();
  GraphicsSettings graphics;
  WindowPlacement window;
  bool operator==(const UserSettings&) const = default;
};

}  // namespace offroad
