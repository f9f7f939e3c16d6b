/*
 * Registers each listener with its scene's AudioScene when it is attached.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioScene.h"
#include "platform/core/Scene.h"

namespace offroad {

void AudioListener::onAttached() {
  scene().system<AudioScene>().add(*this);
}

}  // namespace offroad
