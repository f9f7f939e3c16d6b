/*
 * At start, passes the AudioSource of its own object and the text saved under kSound to
 * audio_switch::apply; a switch changed later has no effect here.
 */
#include "front/soundcontroller.h"

#include "front/AudioSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"

namespace offroad {

namespace {
const ClassRegistration<soundcontroller> kRegistration("soundcontroller");
}  // namespace

void soundcontroller::start() {
  soundd = gameObject().getComponent<AudioSource>();
  audio_switch::apply(soundd.get(), engine().save().getString(save_keys::kSound));
}

}  // namespace offroad
