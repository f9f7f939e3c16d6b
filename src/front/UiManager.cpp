/*
 * Drives the main menu's panels, its saved sound and music switches, the steering choice and the
 * outgoing links. Buttons reach it through the names registered below, and each handler mostly
 * shows or hides panels and then asks click() for a sound. Unlike a menu that keeps flags,
 * backKey() works out the state from which panels are visible, so visibility itself is the state
 * to keep correct. Switch changes go through setSwitch, which saves and shows, while start uses
 * applySwitch to show what is already saved.
 */
#include "front/UiManager.h"

#include "ads/PlexadDemoScript.h"
#include "front/ShareLinks.h"
#include "front/SocialNetworks.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/ShowObject.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"
#include "state/SceneNames.h"
#include "state/SoundSwitches.h"

namespace offroad {

namespace {
const ClassRegistration<UiManager> kRegistration("UiManager", [](ClassBuilder<UiManager>& c) {
  c.method("playclick", &UiManager::playclick);
  c.method("loadScene", &UiManager::loadScene);
  c.method("settingclick", &UiManager::settingclick);
  c.method("crossSeting", &UiManager::crossSeting);
  c.method("NoToSeting", &UiManager::NoToSeting);
  c.method("shareclick", &UiManager::shareclick);
  c.method("moreyclick", &UiManager::moreyclick);
  c.method("Clik_to_more_games", &UiManager::Clik_to_more_games);
  c.method("exit_more_games", &UiManager::exit_more_games);
  c.method("exitclick", &UiManager::exitclick);
  c.method("yesclick", &UiManager::yesclick);
  c.method("noclick", &UiManager::noclick);
  c.method("clickSoundOff", &UiManager::clickSoundOff);
  c.method("clickSoundOn", &UiManager::clickSoundOn);
  c.method("clickmusicOff", &UiManager::clickmusicOff);
  c.method("clickmusicOn", &UiManager::clickmusicOn);
  c.method("SelectControl_buttons", &UiManager::SelectControl_buttons);
  c.method("SelectControl_Steering", &UiManager::SelectControl_Steering);
  c.method("promoLink1", &UiManager::promoLink1);
  c.method("promoLink2", &UiManager::promoLink2);
  c.method("promoLink3", &UiManager::promoLink3);
  c.method("promoLink4", &UiManager::promoLink4);
  c.method("promoLink5", &UiManager::promoLink5);
  c.method("promoLink6", &UiManager::promoLink6);
  c.method("buttonSound", &UiManager::buttonSound);
  // These two are bound to the run's shared values and not to a member of one UiManager, so the
  // choice is the same for whoever reads them.
  c.sharedField("isSteering", &runValues().isSteering);
  c.sharedField("isButtons", &runValues().isButtons);
});
}  // namespace

UiManager::UiManager() : ad(std::make_unique<PlexadDemoScript>()) {}
// Defined here, where PlexadDemoScript is a complete type, as deleting it through a unique_ptr
// requires.
UiManager::~UiManager() = default;

void UiManager::start() {
  // The UiManager that started last is the one instance refers to.
  instance = Handle<UiManager>(this);
  Engine& e = engine();
  e.time().timeScale = 1;
  // In other scenes the saved switches are not applied by this class.
  if (e.scenes().activeName() == scene_names::kMainMenu) {
    applySwitch(save_keys::kMusic, menumusic, musicON, musicOFF);
    applySwitch(save_keys::kSound, soundStatus, soundON, soundOFF);
  }
  // The steering choice lives for the run and falls back to the buttons whenever the menu opens; it is never
  // saved.
  showControl(false);
}

void UiManager::showControl(bool steeringWheel) {
  isButtons = !steeringWheel;
  isSteering = steeringWheel;
  // The pictures are crossed: btnimage shows while the wheel is chosen and streeingimage while the
  // buttons are. Exactly one of the two flags is true after this call.
  show(btnimage, steeringWheel);
  show(streeingimage, !steeringWheel);
}

void UiManager::applySwitch(const char* key, const Handle<GameObject>& audioObject,
                            const Handle<GameObject>& onIndicator, const Handle<GameObject>& offIndicator) {
  const std::string value = engine().save().getString(key);
  // No default is written for an absent key: any value but "Off" or "On" leaves the volume and
  // both indicators as the scene set them up.
  if (value == "Off")
    showSwitch(audioObject, onIndicator, offIndicator, false);
  else if (value == "On")
    showSwitch(audioObject, onIndicator, offIndicator, true);
}

void UiManager::setSwitch(const char* key, bool on, const Handle<GameObject>& audioObject,
                          const Handle<GameObject>& onIndicator, const Handle<GameObject>& offIndicator) {
  // The spelling must match what applySwitch compares with, or the choice would be lost at the
  // next start.
  engine().save().setString(key, on ? "On" : "Off");
  showSwitch(audioObject, onIndicator, offIndicator, on);
}

void UiManager::showSwitch(const Handle<GameObject>& audioObject, const Handle<GameObject>& onIndicator,
                           const Handle<GameObject>& offIndicator, bool on) {
  setVolume(audioObject, on ? 1.f : 0.f);
  show(onIndicator, on);
  show(offIndicator, !on);
}

void UiManager::setVolume(const Handle<GameObject>& audioObject, float volume) {
  // An unset object, or one without an AudioSource, is passed over; the indicators still change.
  if (GameObject* o = audioObject.get())
    if (AudioSource* source = o->getComponent<AudioSource>()) source->volume = volume;
}

void UiManager::update() {
  Engine& e = engine();
  e.screen().sleepTimeout = Screen::kNeverSleep;
  // The loading panel blocks the key, since backKey() could otherwise bring up the quit panel
  // while the store is about to load.
  if (e.input().getKeyDown(KeyCode::Escape) && e.scenes().activeName() == scene_names::kMainMenu &&
      !shown(loadingpanel))
    backKey();
}

void UiManager::backKey() {
  // A menu may come without a settings panel, and then only the quit panel decides: hidden, it
  // opens; shown, it closes. The first two branches cover both cases, so the later ones are
  // reached only when a settings panel exists.
  const bool hasSettings = settingpanel.valid();
  const bool settings = shown(settingpanel), quit = shown(quitpanel), more = shown(moregamePanle);
  if ((hasSettings && !settings && !quit && !more) || (!hasSettings && !quit)) {
    show(quitpanel, true);
    show(menupanel, false);
  } else if (!hasSettings && quit) {
    show(quitpanel, false);
    show(menupanel, true);
  } else if (settings) {
    // From here the order sets the priority when several panels are open: settings, then quit,
    // then more games. With settings and quit both showing, the first press closes settings and
    // the second closes quit.
    show(settingpanel, false);
    show(menupanel, true);
  } else if (quit) {
    show(quitpanel, false);
    show(menupanel, true);
  } else if (more) {
    show(moregamePanle, false);
    show(menupanel, true);
    show(quitpanel, false);
  }
}

void UiManager::click() {
  if (sound_switches::clickAllowed(engine().save())) buttonSound();
}

// Does not check the saved switch, so handlers that must respect it go through click().
void UiManager::buttonSound() {
  if (AudioSource* s = soundSource.get()) s->playOneShot(buttonClick);
}

void UiManager::playclick() {
  ad->ShowBanner();
  show(loadingpanel, true);
  show(menupanel, false);
  // Looked up by name, so it must match the registration of loadScene. The menu is hidden first,
  // which keeps its buttons out of reach during the wait.
  invoke("loadScene", kLoadDelaySeconds);
  click();
}

void UiManager::loadScene() {
  engine().scenes().loadScene(scene_names::kStore);
}

void UiManager::settingclick() {
  click();
  show(settingpanel, true);
  show(menupanel, false);
}

void UiManager::crossSeting() {
  show(settingpanel, false);
  show(menupanel, true);
  click();
}

void UiManager::NoToSeting() {
  click();
  show(settingpanel, false);
  show(menupanel, true);
}

void UiManager::shareclick() {
  const ShareLinks& links = shareLinks();
  SocialNetworks::ShareURL(links.gameTitle, links.storePage);
  click();
}

void UiManager::moreyclick() {
  // The menu panel stays on beneath; backKey() shows it again anyway when it closes this panel.
  show(moregamePanle, true);
  click();
}

void UiManager::Clik_to_more_games() {
  engine().app().openUrl(shareLinks().moreGames);
  click();
}

void UiManager::exit_more_games() {
  click();
}

void UiManager::exitclick() {
  ad->ShowIntersitial();
  click();
  // The menu panel is left showing, whereas the back key hides it when it opens the same panel.
  show(quitpanel, true);
}

void UiManager::yesclick() {
  engine().app().quit();
}

void UiManager::noclick() {
  show(quitpanel, false);
  // Needed when the back key opened the quit panel, because that path hid the menu.
  show(menupanel, true);
  click();
}

void UiManager::clickSoundOff() {
  // On and off have their own handlers instead of a toggle, so a repeated press saves and shows
  // the same value again and does no harm.
  setSwitch(save_keys::kSound, false, soundStatus, soundON, soundOFF);
}

void UiManager::clickSoundOn() {
  setSwitch(save_keys::kSound, true, soundStatus, soundON, soundOFF);
}

void UiManager::clickmusicOff() {
  setSwitch(save_keys::kMusic, false, menumusic, musicON, musicOFF);
}

void UiManager::clickmusicOn() {
  setSwitch(save_keys::kMusic, true, menumusic, musicON, musicOFF);
}

void UiManager::SelectControl_buttons() {
  // Changes the shared run values at once; nothing is written to the saved record.
  showControl(false);
  click();
}

void UiManager::SelectControl_Steering() {
  showControl(true);
  click();
}

void UiManager::openPromo(int number) {
  // Numbers start at 1 and the array at 0, so promoLink1 opens entry 0 and promoLink6 entry 5. The
  // at() call throws for a number outside 1..6 instead of reading past the array.
  engine().app().openUrl(shareLinks().promoLinks.at(number - 1));
}
void UiManager::promoLink1() {
  openPromo(1);
}
void UiManager::promoLink2() {
  openPromo(2);
}
void UiManager::promoLink3() {
  openPromo(3);
}
void UiManager::promoLink4() {
  openPromo(4);
}
void UiManager::promoLink5() {
  openPromo(5);
}
void UiManager::promoLink6() {
  openPromo(6);
}

}  // namespace offroad
