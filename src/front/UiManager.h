#pragma once
// The main menu ("mainMenu"): applies the saved sound and music switches to the menu's audio and indicator
// objects, switches between its panels (main buttons, settings, quit, more games, loading), keeps the
// driving-control choice for this run (isButtons / isSteering, read by the vehicles), shares a link to the
// game, opens store pages, and loads the store 6 s after Play.
//
// Click rule: a handler marked "click" plays buttonClick on soundSource while "Sound" is not "Off"; the
// switch buttons play none. The back key acts only in "mainMenu" and while the loading panel is not shown.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"
#include "state/SharedRunValues.h"

namespace offroad {

class AudioSource;
class PlexadDemoScript;

class UiManager : public Script {
 public:
  /// Seconds from Play to the store.
  static constexpr float kLoadDelaySeconds = 6;

  UiManager();
  ~UiManager() override;

  /// The running main menu (a shared run value).
  static inline Handle<UiManager>& instance = runValues().uiManagerInstance;
  /// The player chose the on-screen steering wheel / on-screen buttons (shared run values, never saved).
  static inline bool& isSteering = runValues().isSteering;
  static inline bool& isButtons = runValues().isButtons;

  /// May be left empty (a menu without settings); the back key rules allow for it.
  Handle<GameObject> settingpanel;
  Handle<GameObject> quitpanel;
  Handle<GameObject> menupanel;
  Handle<GameObject> loadingpanel;
  Handle<GameObject> moregamePanle;
  /// Objects whose audio player follows the sound switch and the music switch.
  Handle<GameObject> soundStatus;
  Handle<GameObject> menumusic;
  Handle<AudioSource> soundSource;
  AudioClipRef buttonClick;
  // Indicators: shown while the switch is off / on.
  Handle<GameObject> soundOFF;
  Handle<GameObject> soundON;
  Handle<GameObject> musicOFF;
  Handle<GameObject> musicON;
  /// Control-choice images: btnimage shows while the steering wheel is chosen, streeingimage while buttons
  /// are.
  Handle<GameObject> btnimage;
  Handle<GameObject> streeingimage;

  void start() override;
  void update() override;

  void playclick();
  void loadScene();
  void settingclick();
  void crossSeting();
  void NoToSeting();
  void shareclick();
  void moreyclick();
  void Clik_to_more_games();
  void exit_more_games();
  void exitclick();
  void yesclick();
  void noclick();
  void clickSoundOff();
  void clickSoundOn();
  void clickmusicOff();
  void clickmusicOn();
  void SelectControl_buttons();
  void SelectControl_Steering();
  void promoLink1();
  void promoLink2();
  void promoLink3();
  void promoLink4();
  void promoLink5();
  void promoLink6();
  /// Plays the click unconditionally; handlers test the switch first.
  void buttonSound();

 private:
  void click();
  void applySwitch(const char* key, const Handle<GameObject>& audioObject,
                   const Handle<GameObject>& onIndicator, const Handle<GameObject>& offIndicator);
  /// Saves the switch `key` as "On" or "Off" and shows it so.
  void setSwitch(const char* key, bool on, const Handle<GameObject>& audioObject,
                 const Handle<GameObject>& onIndicator, const Handle<GameObject>& offIndicator);
  /// A switch's state: its audio object's volume 1 or 0 and the indicator of that state.
  void showSwitch(const Handle<GameObject>& audioObject, const Handle<GameObject>& onIndicator,
                  const Handle<GameObject>& offIndicator, bool on);
  void setVolume(const Handle<GameObject>& audioObject, float volume);
  void openPromo(int number);
  void backKey();
  /// The steering choice in the run values and on the panel (the other choice's veil lifted).
  void showControl(bool steeringWheel);

  /// The menu's own ad script, a plain object that lives as long as the menu.
  std::unique_ptr<PlexadDemoScript> ad;
};

}  // namespace offroad
