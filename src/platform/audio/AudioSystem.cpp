#include "platform/audio/AudioSystem.h"

#include <cassert>

#include "platform/audio/AudioScene.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/OpenAlDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace offroad {

std::unique_ptr<AudioSystem> AudioSystem::create(const EngineSettings& settings, Log& log) {
  if (!settings.headless) {
    if (auto device = OpenAlDevice::openDefault()) {
      device->setLog(&log);
      return std::make_unique<AudioSystem>(std::move(device));
    }
  }
  log.info(kSilentLine);
  return std::make_unique<AudioSystem>(std::make_unique<NullAudioDevice>());
}

AudioSystem::AudioSystem(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {
  assert(device_);
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::update(const Scene* scene) {
  mix_.voices.clear();
  mix_.listener = {};
  if (scene) {
    if (const AudioScene* audio = scene->findSystem<AudioScene>()) {
      mix_.listener = audio->listenerPose();
      audio->collectVoices(mix_);
    }
  }
  device_->present(mix_);
}

void AudioSystem::endFrame(Engine& engine) {
  update(engine.scenes().active());
}

}  // namespace offroad
