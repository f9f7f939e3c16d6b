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

// What the player chooses on the graphics page. GraphicsQuality turns it into what the renderer draws with
// (RenderQuality): the defaults here are the renderer's own defaults, its Medium preset.
struct GraphicsSettings {
  /// Shadow map side in pixels: 0 (no shadows), 512, 1024, 2048 or 4096.
  int shadowResolution = 1024;
  /// Softer, wider shadow edges (the renderer's High preset; a plain shadow already blends over a texel).
  bool softShadows = false;
  /// Metres from the camera up to which shadows are drawn, 10..300.
  float shadowDistance = 60;
  /// 0.25..4: how far scenery and ground keep their detail and are drawn, as a share of the level's own
  /// distances.
  float sceneryDistance = 1;
  /// Far things fade into the sky.
  bool fog = true;
  /// Clouds drift across the sky.
  bool clouds = true;
  /// Grass, dirt, sand and rock with their detail textures.
  bool groundDetail = true;
  /// Lamps (head and brake lamps) one object is lit by, 0..4.
  int lampsPerObject = 4;
  /// 0.5..1: share of the window's width and height the world is drawn at (with automatic resolution, the
  /// most it is drawn at).
  float resolutionScale = 1;
  /// The world's resolution drops when frames run late and climbs back when they have time to spare.
  bool automaticResolution = true;
  /// 0.5..1: the least the automatic resolution goes down to.
  float lowestResolutionScale = 0.5f;
  /// Frames per second the automatic resolution holds, 20..240 (never more than the frame cap or, with
  /// vsync, the display's refresh rate).
  int targetFrameRate = 60;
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
