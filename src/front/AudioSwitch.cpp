#include "front/AudioSwitch.h"

#include "platform/audio/AudioSource.h"

namespace offroad::audio_switch {

// The match is exact, capitals included, so "ON" or "off" leaves the volume as it was.
void apply(AudioSource* source, const std::string& value) {
  if (!source) return;
  if (value == "On")
    source->volume = 1;
  else if (value == "Off")
    source->volume = 0;
}

}  // namespace offroad::audio_switch
