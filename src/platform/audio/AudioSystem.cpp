/*
 * Chooses a sound device at start-up, then once a frame turns the active scene into a list of
 * voices and hands it to that device. endFrame takes over the player's volumes first and then runs
 * update, which rebuilds mix_, scales each gain and presents the result. Clip samples are rendered
 * meanwhile by a single worker, tracked in preparing_, and both a new batch and the destructor
 * wait for it.
 */
#include "platform/audio/AudioSystem.h"

#include <cassert>

#include "platform/audio/AudioScene.h"
#include "platform/audio/GameSounds.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/StderrCapture.h"

namespace offroad {

std::unique_ptr<AudioSystem> AudioSystem::create(const EngineSettings& settings, Log& log) {
  if (!settings.headless) {
    // OpenAL Soft and ALSA talk on stderr while a device opens (nine lines on a machine without sound);
    // their words go to our log instead, where a player's terminal stays clean.
    StderrCapture capture;
    auto device = OpenAlDevice::openDefault();
    // Logged before the device is tested, so the messages of a failed open are kept too.
    for (const std::string& line : capture.finish()) log.info("audio: " + line);
    if (device) {
      device->setLog(&log);
      auto system = std::make_unique<AudioSystem>(std::move(device));
      system->prepareInBackground(GameSounds::all());
      return system;
    }
  }
  log.info(kSilentLine);
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  assert(device_);
}

AudioSystem::~AudioSystem() {
  if (preparing_.valid()) preparing_.wait();
}

void AudioSystem::prepareInBackground(std::vector<AudioClipRef> clips) {
  // valid() is false until a first batch has started, and waiting on such a future is undefined.
  if (preparing_.valid()) preparing_.wait();
  preparing_ = std::async(std::launch::async, [clips = std::move(clips)] {
    for (const AudioClipRef& clip : clips)
      if (clip) clip->prepare();
  });
}

void AudioSystem::update(const Scene* scene) {
  mix_.voices.clear();
  mix_.listener = {};
  if (scene) {
    if (const AudioScene* audio = scene->findSystem<AudioScene>()) {
      mix_.listener = audio->listenerPose();
      audio->collectVoices(mix_);
    }
  }
  for (VoiceState& v : mix_.voices) {
    // A voice without a clip takes the effects volume.
    const bool music = v.clip && v.clip->kind() == AudioClip::Kind::Music;
    v.gain *= master_ * (music ? music_ : effects_);
  }
  device_->present(mix_);
}

void AudioSystem::setVolumes(float master, float music, float effects) {
  // NaN fails both comparisons and becomes 0; 1.5 becomes 1 and -0.2 becomes 0.
  auto unit = [](float v) { return v >= 0 && v <= 1 ? v : (v > 1 ? 1.f : 0.f); };
  master_ = unit(master);
  music_ = unit(music);
  effects_ = unit(effects);
}

void AudioSystem::endFrame(Engine& engine) {
  const SoundSettings& s = engine.userSettings().values().sound;
  setVolumes(s.master, s.music, s.effects);
  update(engine.scenes().active());
}

}  // namespace offroad
