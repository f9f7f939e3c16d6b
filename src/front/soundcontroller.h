#pragma once
// Carries the main menu's sound switch to a scene's sounds: when its object starts, the audio player on the
// same object gets volume 1 for a saved "Sound" of "On", 0 for "Off", and keeps the scene's volume for any
// other value (an absent key included). It never writes the record and does nothing afterwards.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class AudioSource;

class soundcontroller : public Script {
 public:
  /// The audio player of this script's object, taken when it starts.
  Handle<AudioSource> soundd;

  void start() override;
};

}  // namespace offroad
