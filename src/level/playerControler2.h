#pragma once
// Coin pickups on the player's vehicle: each coin driven through (tag "cointag") is counted in the shared
// `runValues().countCoins`, shown on the coin label and removed 0.1 s later, with the coin sound unless the
// saved "Sound" switch is "Off". Coins are not saved.
#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class AudioSource;
class Text;

class playerControler2 : public Script {
 public:
  Handle<Text> coinstext;
  Handle<AudioSource> soundSource;
  AudioClipRef coinCollect;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  /// Plays the coin sound once, whatever the sound switch says.
  void coinsSound();

 private:
  void setCountText();
};

}  // namespace offroad
