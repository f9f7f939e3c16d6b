#pragma once
#include "platform/audio/AudioDevice.h"

namespace offroad {

/// The device of headless runs and machines without sound: keeps no state and makes no sound.
class NullAudioDevice final : public AudioDevice {
 public:
  void present(const AudioMix& /*mix*/) override {}
  std::string name() const override { return "null"; }
  bool isSilent() const override { return true; }
};

}  // namespace offroad
