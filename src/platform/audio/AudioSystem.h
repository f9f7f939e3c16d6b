#pragma once
// The engine's sound: at the end of every frame it gathers what the running scene's sources play, heard
// from its listener (AudioScene::listenerPose), and hands that to the sound device. With the null device
// (headless runs, no sound card, OpenAL failing to open) everything behaves the same and nothing is heard;
// the sources' playing state never depends on the device.
//
//   engine.addModule(AudioSystem::create(engine.settings(), engine.log()));
#include <future>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMix.h"
#include "platform/core/EngineModule.h"

namespace offroad {

class Log;
class Scene;
struct EngineSettings;

class AudioSystem final : public EngineModule {
 public:
  /// The line written when the game runs without sound.
  static constexpr const char* kSilentLine = "audio: no sound device, running silent";

  /// The system's sound device, or the null device when `settings.headless` or when OpenAL cannot open
  /// one (then `log` gets kSilentLine once).
  static std::unique_ptr<AudioSystem> create(const EngineSettings& settings, Log& log);

  /// Plays through `device` (not null; use NullAudioDevice for silence).
  explicit AudioSystem(std::unique_ptr<AudioDevice> device);
  ~AudioSystem() override;

  AudioDevice& device() const { return *device_; }
  /// What was handed to the device at the end of the last frame.
  const AudioMix& lastMix() const { return mix_; }

  /// The player's volumes (0..1): every voice's gain is scaled by master and by music or effects, by its
  /// clip's kind. They scale what the game's own sound and music switches let through.
  void setVolumes(float master, float music, float effects);

  /// Makes the samples of `clips` (deferred ones) on a worker thread, so that none is synthesized on the
  /// main thread when it first plays; create() does this for the game's sounds when there is a device.
  /// The system waits for the worker when it goes.
  void prepareInBackground(std::vector<AudioClipRef> clips);

  /// Builds the mix of `scene` (nullptr: silence) and presents it; the engine calls it through endFrame.
  void update(const Scene* scene);
  void endFrame(Engine& engine) override;

 private:
  std::unique_ptr<AudioDevice> device_;
  std::future<void> preparing_;
  AudioMix mix_;
  float master_ = 1, music_ = 1, effects_ = 1;
};

}  // namespace offroad
