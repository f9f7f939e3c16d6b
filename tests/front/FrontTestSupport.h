#pragma once
// Helpers for the front-end tests: the game's own screens opened headless (GameScreens), ad fill settings
// (withFill) and a count of the clicks a screen played.
#include <vector>

#include "ads/AdTestSupport.h"
#include "platform/audio/AudioMix.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
#include "support/GameScreens.h"

namespace offroad::testing {

/// Click sounds asked of a player and still sounding (each lasts longer than a frame).
inline int clicksOn(const AudioSource& player) {
  std::vector<VoiceState> voices;
  player.collectVoices(voices);
  int n = 0;
  for (const VoiceState& v : voices) n += v.clip == GameSounds::buttonClick();
  return n;
}

}  // namespace offroad::testing
