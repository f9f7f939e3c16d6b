/*
 * Each coin entered raises a count in the shared run values, which playerController1 reads at the
 * finish line of "level7". The label, the removal and the sound follow from the same event.
 */
#include "level/playerControler2.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Text.h"
#include "state/SaveKeys.h"
#include "state/SharedRunValues.h"

namespace offroad {

void playerControler2::start() {
  // The count lives outside this object, so it has to be cleared here for each new run.
  runValues().countCoins = 0;
  runValues().coinCounterInstance = Handle<playerControler2>(this);
}

void playerControler2::onTriggerEnter(Collider& other) {
  GameObject& coin = other.gameObject();
  if (coin.tag != "cointag") return;
  ++runValues().countCoins;
  setCountText();
  destroy(coin, 0.1f);
  // The switch is read at every coin, so a change applies from the next one; any value but "Off"
  // plays the sound.
  if (engine().save().getString(save_keys::kSound) != "Off") coinsSound();
}

void playerControler2::coinsSound() {
  if (AudioSource* source = soundSource.get())
    if (coinCollect) source->playOneShot(coinCollect);
}

void playerControler2::setCountText() {
  if (Text* t = coinstext.get()) t->text = " " + std::to_string(runValues().countCoins);
}

namespace {
const ClassRegistration<playerControler2> kRegistration("playerControler2", [](ClassBuilder<playerControler2>& c) {
  c.method("coinsSound", &playerControler2::coinsSound);
  c.sharedField("countCoins", &runValues().countCoins);
});
}  // namespace

}  // namespace offroad
