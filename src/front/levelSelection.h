#pragma once
// Level selection ("levelSelection"): highlights one of the ten levels, preselects the highest open one when
// the screen starts, shows for the selected level either NextButton (open) or lockedButton (locked), and
// loads the selected level 5 s after LoadLevel, with the loading bar shown meanwhile. Level 1 is always
// open; level N (2..10) is open when the record holds exactly 1 under "lvlN". The back key and the back
// button go to the store; leaving drops a pending level load (the delayed call dies with the screen).
#include <array>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class AudioSource;
class PlexadDemoScript;

class levelSelection : public Script {
 public:
  /// Seconds from LoadLevel to the level.
  static constexpr float kLoadDelaySeconds = 5;

  levelSelection();
  ~levelSelection() override;

  Handle<GameObject> NextButton;
  Handle<GameObject> lockedButton;
  Handle<GameObject> loadingbaar;
  /// Highlights of level 1 .. level 10; exactly one shows after any selection of a known level.
  Handle<GameObject> glow1, glow2, glow3, glow4, glow5, glow6, glow7, glow8, glow9, glow10;
  Handle<AudioSource> soundSource;
  AudioClipRef buttonClick;

  /// Time runs, "level1" is selected and only glow1 shows (before the screen starts).
  void awake() override;
  /// Preselects the highest open level of 2 .. 10.
  void start() override;
  void update() override;

  /// Selects a level by scene name; a name that is no known level is stored and changes nothing visible.
  void SelectScene(const std::string& nam);
  void LoadLevel();
  void loadCurrentLevel();
  void backbtn();
  void loadStore();
  void buttonSound();

  /// Scene name of the selected level.
  const std::string& currentLevel() const { return CurrentLevel; }
  /// Whether the record opens level `number` (1 .. 10): level 1 always, others when "lvlN" is exactly 1.
  static bool isOpen(const class SaveRecord& record, int number);

 private:
  std::array<Handle<GameObject>*, 10> glows();
  /// Shows the highlight of level `number` (1 .. 10) and hides the nine others.
  void highlight(int number);
  void click();

  std::string CurrentLevel = "level1";
  /// The screen's own ad script, a plain object that lives as long as the screen.
  std::unique_ptr<PlexadDemoScript> Ad;
};

}  // namespace offroad
