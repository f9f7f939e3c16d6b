/*
 * At start, finds the AudioSource on its own object and hands it to audio_switch::apply with the
 * text saved under kMusic, which decides the volume.
 */
#include "front/musiccontroller.h"

#include "front/AudioSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"

namespace offroad {

namespace {
const ClassRegistration<musiccontroller> kRegistration("musiccontroller");
}  // namespace

void musiccontroller::start() {
  Music = gameObject().getComponent<AudioSource>();
  audio_switch::apply(Music.get(), engine().save().getString(save_keys::kMusic));
}

}  // namespace offroad
