#pragma once
// The level controller: one per level scene. It owns the level's panels and the flow of one level run:
// objective (time stopped) -> playing -> paused / completed / failed, and the way out to restart, level
// selection or the main menu. Level complete is the only step in a level that writes the saved record.
#include <memory>

#include "level/RunEndCause.h"
#include "platform/ads/ShowResult.h"
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class PlexadDemoScript;

class UiController : public Script {
 public:
  UiController();
  ~UiController() override;

  // Panels, set in the scene.
  Handle<GameObject> levelcomplete;
  Handle<GameObject> levelFailed;
  Handle<GameObject> levelpaused;
  /// The on-screen picture of the minimap.
  Handle<GameObject> rawImage;
  Handle<GameObject> gameplayPanel;
  Handle<GameObject> objectivePanel;
  Handle<GameObject> watchVideoPanel;
  Handle<GameObject> V_NotFoundPanel;
  /// Respawn requests in the current respawn cycle.
  int respCount = 0;
  /// What ended the run, for the failed panel's words: the first cause named in this level run, and its
  /// number (see runEndWords).
  RunEndCause runEndCause = RunEndCause::Unknown;
  int runEndDetail = 0;

  void start() override;
  void update() override;

  void pausegame();
  void resume();
  void okObjective();
  void lvlComp();
  /// The failed panel, logged each call; an interstitial only when the panel was not already up.
  void lvlfail();
  void restart();
  void nextBtn();
  void home();
  void MinimapFnc();
  /// Names what is about to fail the run; called by a failing script just before `lvlfail`. Only the first
  /// cause of a run is kept; it changes nothing but the failed panel's words.
  void noteRunEnd(RunEndCause cause, int detail = 0);
  /// Fails the running level for `cause` (noteRunEnd, then lvlfail); does nothing outside a level.
  static void failCurrentRun(RunEndCause cause, int detail = 0);

  // Respawn and continue: two free respawns a cycle, then the offer of a video; a finished video respawns
  // and starts a new cycle.
  void respawn_count();
  void watch_video_panel();
  /// Asks the second rewarded-video service for the video of the placement "rewardedVideo".
  void ShowRewardedVexaADS();
  void game_res_hide_panel();
  /// The way out of the offer: "no video" 3 s later, then the level fails 0.8 s after that.
  void watch_Video();
  void V_NotFound();
  void Hide_video_not_Found();

  /// Free respawns of a cycle; the next request offers the video.
  static constexpr int kFreeRespawns = 2;
  /// The rewarded video's placement with the second service.
  static constexpr const char* kVideoPlacement = "rewardedVideo";

  /// Cash reward and unlocked level number of completing a level scene; {0, 0} for other scenes.
  struct Reward {
    int cash;
    int unlocksLevel;
  };
  static Reward rewardFor(const std::string& sceneName);

 private:
  void onVideoResult(ShowResult result);
  /// No panel over the play: the back key and a lost window focus pause only then.
  bool isDriving() const;

  /// 0 while the minimap shows (first press hides it), 1 while hidden.
  int lastPressed = 0;
  /// The controller's own ad script, a plain object that lives as long as the controller.
  std::unique_ptr<PlexadDemoScript> Ad;
};

}  // namespace offroad
