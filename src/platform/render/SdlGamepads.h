#pragma once
// The gamepads SDL knows: opened as they are plugged in, closed as they are pulled out. The pad used last
// drives; the others wait until one of their controls is used. SDL's own controller database is extended by
// the player's mappings file (one SDL mapping a line; a line SDL rejects is reported and skipped).
#include <map>
#include <string>

struct _SDL_GameController;

namespace offroad {

class Log;

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads();
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  /// Adds the mappings of `path` (a missing file is no error). Returns how many lines were taken; each
  /// rejected line is logged as "input: <path>:<line>: ...".
  static int addMappingsFile(const std::string& path, Log& log);

  /// A pad was plugged in (SDL device index); opens it. False when SDL cannot open it.
  bool added(int deviceIndex);
  /// A pad was pulled out (SDL instance id); closes it. True when it was the one that drove.
  bool removed(int instanceId);
  /// A control of pad `instanceId` was used: it drives from now on. True when that changed the driving pad.
  bool used(int instanceId);
  /// The pad that drives, or -1.
  int active() const { return active_; }
  bool isActive(int instanceId) const { return instanceId == active_; }
  size_t count() const { return pads_.size(); }
  /// Rumbles the driving pad, if it can (strength 0..1).
  void rumble(float strength, float seconds) const;

 private:
  std::map<int, _SDL_GameController*> pads_;
  int active_ = -1;
};

}  // namespace offroad
