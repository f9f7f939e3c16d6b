/*
 * Keeps the open SDL gamepads by instance id and tracks which one is active. added(), removed()
 * and used() follow the matching events, and rumble() goes to the active pad. An active id of -1
 * means there is none.
 */
#include "platform/render/SdlGamepads.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "platform/core/Log.h"

namespace offroad {

SdlGamepads::~SdlGamepads() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

int SdlGamepads::addMappingsFile(const std::string& path, Log& log) {
  std::ifstream in(path);
  if (!in) return 0;
  std::string line;
  int number = 0, taken = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    // SDL returns 1 for a new mapping and 0 for an updated one, so both count as taken.
    if (SDL_GameControllerAddMapping(line.c_str()) < 0)
      log.warning("input: " + path + ":" + std::to_string(number) + ": gamepad mapping skipped (" + SDL_GetError() +
                  ")");
    else
      ++taken;
  }
  return taken;
}

bool SdlGamepads::added(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return false;
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) return false;
  // A device index can shift as pads come and go; the instance id stays the same while the pad is
  // connected, so it is the key.
  const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);  // SDL reports a pad that was open before the window once more
    return true;
  }
  pads_[id] = pad;
  if (active_ < 0) active_ = id;
  return true;
}

bool SdlGamepads::removed(int instanceId) {
  auto it = pads_.find(instanceId);
  if (it == pads_.end()) return false;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  // True is returned only when the active pad went, whether or not another one takes over.
  if (active_ != instanceId) return false;
  active_ = pads_.empty() ? -1 : pads_.begin()->first;
  return true;
}

bool SdlGamepads::used(int instanceId) {
  if (instanceId == active_ || !pads_.count(instanceId)) return false;
  active_ = instanceId;
  return true;
}

void SdlGamepads::rumble(float strength, float seconds) const {
  auto it = pads_.find(active_);
  if (it == pads_.end()) return;
  // Clamped before the cast, so it always fits 16 bits: 0.5 gives 32767.
  const auto level = static_cast<Uint16>(std::clamp(strength, 0.f, 1.f) * 65535.f);
  SDL_GameControllerRumble(it->second, level, level, static_cast<Uint32>(seconds * 1000));
}

}  // namespace offroad
