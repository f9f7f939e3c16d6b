/*
 * Runs a menu whose open panel is tracked by two flags, isQuit and isSettings, which the back key
 * reads to choose its action. The panel methods change a flag and the panels' visibility together,
 * so both must be kept in step. The sound and music switches share one pair of helpers: toggle
 * saves a flipped value and applySwitch shows it, while awake uses applySwitch alone to show what
 * was saved earlier.
 */
#include "front/MenuControler.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/ShowObject.h"
#include "platform/save/SaveRecord.h"
#include "platform/ui/Image.h"
#include "state/SaveKeys.h"
#include "state/SceneNames.h"
#include "state/SoundSwitches.h"

namespace offroad {

namespace {
const ClassRegistration<MenuControler> kRegistration("MenuControler", [](ClassBuilder<MenuControler>& c) {
  c.method("Play", &MenuControler::Play);
  c.method("loadScene", &MenuControler::loadScene);
  c.method("Settings", &MenuControler::Settings);
  c.method("SettingsBack", &MenuControler::SettingsBack);
  c.method("QuitMethod", &MenuControler::QuitMethod);
  c.method("QuitNo", &MenuControler::QuitNo);
  c.method("QuitYes", &MenuControler::QuitYes);
  c.method("ShareMethod", &MenuControler::ShareMethod);
  c.method("MoreMethod", &MenuControler::MoreMethod);
  c.method("SoundChange", &MenuControler::SoundChange);
  c.method("MusicChange", &MenuControler::MusicChange);
  c.method("buttonSound", &MenuControler::buttonSound);
  c.field("isQuit", &MenuControler::isQuit);
  c.field("isSettings", &MenuControler::isSettings);
});
}  // namespace

void MenuControler::awake() {
  Engine& e = engine();
  e.screen().sleepTimeout = Screen::kNeverSleep;
  SaveRecord& record = e.save();
  // The defaults have to be written before the switches are applied: applySwitch and toggle both
  // ignore a value that is neither "ON" nor "OFF", so an absent key would leave the buttons
  // without effect.
  if (!record.hasKey(save_keys::kMusicStatus)) record.setString(save_keys::kMusicStatus, "ON");
  if (!record.hasKey(save_keys::kSoundStatus)) record.setString(save_keys::kSoundStatus, "ON");
  applySwitch(record.getString(save_keys::kMusicStatus), MusicBtn, MusicOn, MusicOff, MusicSource);
  applySwitch(record.getString(save_keys::kSoundStatus), SoundBtn, SoundOn, SoundOff, SoundSource);
}

void MenuControler::applySwitch(const std::string& value, const Handle<GameObject>& button,
                                const std::string& onPicture, const std::string& offPicture,
                                const Handle<AudioSource>& source) {
  // The match is exact: the "On" and "Off" of the other menu's switches would be ignored here.
  if (value != "ON" && value != "OFF") return;
  const bool on = value == "ON";
  if (GameObject* b = button.get())
    if (Image* image = b->getComponent<Image>()) image->picture = on ? onPicture : offPicture;
  // Button and player are handled separately, so one that is not set does not stop the other from
  // being updated.
  if (AudioSource* s = source.get()) {
    s->volume = on ? 1.f : 0.f;
    s->mute = !on;
  }
}

void MenuControler::toggle(const char* key, const Handle<GameObject>& button, const std::string& onPicture,
                           const std::string& offPicture, const Handle<AudioSource>& source) {
  SaveRecord& record = engine().save();
  const std::string value = record.getString(key);
  if (value != "ON" && value != "OFF") return;
  const std::string flipped = value == "ON" ? "OFF" : "ON";
  // Saved before it is shown, so the record and the screen agree. From "ON", the record becomes
  // "OFF", the button gets offPicture, and the player gets volume 0 and is muted.
  record.setString(key, flipped);
  applySwitch(flipped, button, onPicture, offPicture, source);
}

void MenuControler::start() {
  engine().time().timeScale = 1;
  // Panels and flags are reset together, because the back key trusts the flags and not what is
  // visible.
  show(MainMenu, true);
  show(QuitPanel, false);
  show(SettingsPanel, false);
  isQuit = false;
  isSettings = false;
}

void MenuControler::update() {
  if (!engine().input().getKeyDown(KeyCode::Escape)) return;
  // One press makes one step: it opens the quit panel from the main panel, or closes whichever
  // panel is open. With both flags set, no branch matches and the key does nothing.
  if (!isQuit && !isSettings)
    QuitMethod();
  else if (isQuit && !isSettings)
    QuitNo();
  else if (!isQuit && isSettings)
    SettingsBack();
}

void MenuControler::click() {
  if (sound_switches::alternateClickAllowed(engine().save())) buttonSound();
}

// Plays without looking at the saved switch; click() is the variant that asks first.
void MenuControler::buttonSound() {
  if (AudioSource* s = SoundSource.get()) s->playOneShot(buttonClick);
}

void MenuControler::Play() {
  show(loadingpanel, true);
  // The call is made by name, so this text must stay equal to the name registered for loadScene
  // above.
  invoke("loadScene", kLoadDelaySeconds);
}

void MenuControler::loadScene() {
  engine().scenes().loadScene(scene_names::kStoreAlternate);
}

void MenuControler::Settings() {
  isSettings = true;
  show(SettingsPanel, true);
  show(MainMenu, false);
  // The flag and panels are already changed here, so a silenced click has no influence on the
  // navigation.
  click();
}

void MenuControler::SettingsBack() {
  isSettings = false;
  show(SettingsPanel, false);
  show(MainMenu, true);
  click();
}

void MenuControler::QuitMethod() {
  show(QuitPanel, true);
  show(MainMenu, false);
  isQuit = true;
}

void MenuControler::QuitNo() {
  show(QuitPanel, false);
  show(MainMenu, true);
  isQuit = false;
}

void MenuControler::QuitYes() {
  engine().app().quit();
}
void MenuControler::ShareMethod() {
  click();
}
void MenuControler::MoreMethod() {
  click();
}

void MenuControler::SoundChange() {
  // SoundSource also plays the click, so this switch silences both.
  toggle(save_keys::kSoundStatus, SoundBtn, SoundOn, SoundOff, SoundSource);
}
void MenuControler::MusicChange() {
  toggle(save_keys::kMusicStatus, MusicBtn, MusicOn, MusicOff, MusicSource);
}

}  // namespace offroad
