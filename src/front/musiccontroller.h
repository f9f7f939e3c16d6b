#pragma once
// Carries the main menu's music switch to a scene's music: when its object starts, the audio player on the
// same object gets volume 1 for a saved "Music" of "On", 0 for "Off", and keeps the scene's volume for any
// other value (an absent key included). It never writes the record and does nothing afterwards.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class AudioSource;

class musiccontroller : public Script {
 public:
  /// The audio player of this script's object, taken when it starts.
  Handle<AudioSource> Music;

  void start() override;
};

}  // namespace offroad
