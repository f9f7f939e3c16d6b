#pragma once
// The alternate main menu (scene "menuAlt"): one main panel, a settings panel and a quit panel. Its sound and
// music switches are its own, saved under "SoundStatus" and "MusicStatus" as "ON" / "OFF" (written "ON" when
// absent); each switch sets its audio player's volume and mute and changes its button's picture. Play loads
// "Store" 6 s later. Click rule: the click plays while "SoundStatus" is not "OFF". The back key acts in any
// scene, also while the loading panel shows.
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class AudioSource;

class MenuControler : public Script {
 public:
  /// Seconds from Play to the store.
  static constexpr float kLoadDelaySeconds = 6;

  Handle<GameObject> MainMenu;
  Handle<GameObject> QuitPanel;
  Handle<GameObject> SettingsPanel;
  Handle<GameObject> loadingpanel;
  /// The quit / settings panel is open.
  bool isQuit = false;
  bool isSettings = false;
  Handle<AudioSource> MusicSource;
  /// The menu's sounds; also plays the click.
  Handle<AudioSource> SoundSource;
  AudioClipRef buttonClick;
  /// The switch buttons: objects with an Image whose picture shows the switch.
  Handle<GameObject> SoundBtn;
  Handle<GameObject> MusicBtn;
  /// Picture names shown on the switch buttons.
  std::string SoundOn, SoundOff, MusicOn, MusicOff;

  /// Keeps the screen awake, writes the absent switches as "ON" and applies both.
  void awake() override;
  /// Time runs; only the main panel shows.
  void start() override;
  void update() override;

  void Play();
  void loadScene();
  void Settings();
  void SettingsBack();
  void QuitMethod();
  void QuitNo();
  void QuitYes();
  void ShareMethod();
  void MoreMethod();
  void SoundChange();
  void MusicChange();
  void buttonSound();

 private:
  void click();
  /// Shows switch `value` ("ON" / "OFF"; others change nothing) on a button and an audio player.
  void applySwitch(const std::string& value, const Handle<GameObject>& button, const std::string& onPicture,
                   const std::string& offPicture, const Handle<AudioSource>& source);
  /// Flips the switch saved under `key`; a value other than "ON" or "OFF" is left alone.
  void toggle(const char* key, const Handle<GameObject>& button, const std::string& onPicture,
              const std::string& offPicture, const Handle<AudioSource>& source);
};

}  // namespace offroad
