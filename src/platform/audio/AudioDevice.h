#pragma once
// Where sound goes: an OpenAL device, an OpenAL loopback device that tests read back, or nothing at all
// (the null device of headless runs and machines without a sound card).
#include <string>

#include "platform/audio/AudioMix.h"

namespace offroad {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Makes the output match `mix`: voices new in it start at their `time`, voices missing from it stop,
  /// the others take their new gain, pitch, position and pause state. Called once at the end of each frame.
  virtual void present(const AudioMix& mix) = 0;
  /// Short name for diagnostics: "null", "openal" or "loopback".
  virtual std::string name() const = 0;
  /// True when nothing is ever heard (the null device).
  virtual bool isSilent() const { return false; }
};

}  // namespace offroad
