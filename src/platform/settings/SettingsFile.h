#pragma once
// The settings file: a small text file of "name = value" lines in [sections], written by the game and
// readable by a person. Reading never fails as a whole: what cannot be read (garbage, an unknown name, a
// value out of range, a binding to no key) is listed as a problem naming the line, and its default stands.
//
//   [sound]     master, music, effects                       0..1
//   [driving]   steeringSensitivity 0.25..3, speedSteering 0..1, tiltSensitivity 0.5..5, tiltDeadZone 0..0.5
//   [keys]      <action> = key names, comma separated ("Left, A"), or "none"
//   [gamepad]   <action> = control names ("leftx-", "a"), or "none"
//   [graphics]  shadowResolution 0|512|1024|2048|4096, softShadows on|off, shadowDistance 10..300,
//               sceneryDistance 0.25..4, fog, clouds, groundDetail on|off, lampsPerObject 0..4,
//               resolutionScale 0.5..1, automaticResolution on|off, lowestResolutionScale 0.5..1,
//               targetFrameRate 20..240, vsync on|off, frameCap 0|30..500
//   [window]    width 160..16384, height 120..16384, fullscreen on|off
#include <string>
#include <vector>

#include "platform/settings/UserSettings.h"

namespace offroad {

struct SettingsReadResult {
  UserSettings settings;
  /// "<file>:<line>: <what>" for each line that could not be taken; empty when the file was whole.
  std::vector<std::string> problems;
  bool fileExists = false;
};

class SettingsFile {
 public:
  /// Reads `text` as the file named `fileName` (for the messages).
  static SettingsReadResult parse(const std::string& text, const std::string& fileName);
  /// Reads the file; a missing file gives the defaults and no problem, one that is no file or cannot be
  /// read gives the defaults and that one problem.
  static SettingsReadResult read(const std::string& path);
  static std::string format(const UserSettings& settings);
  /// Writes atomically: a temporary file beside it, synced, then renamed over it. Creates the folder.
  static bool write(const std::string& path, const UserSettings& settings, std::string* error);
};

}  // namespace offroad
