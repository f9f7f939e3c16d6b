/*
 * Runs a level from the objective card to its end by switching panels and the engine's time scale.
 * start stops time and steering until okObjective releases both; after that, update, buttons and
 * failing scripts move the run between states. The visible panels are themselves the state:
 * isDriving reads them to decide whether a pause is allowed, and lvlfail to tell a first failure
 * from a repeat. Other scripts reach the controller through the shared run values, where start
 * registers it. Respawn requests are counted here, and past the free ones they lead to the video
 * offer.
 */
#include "level/UiController.h"

#include "ads/AdsManager.h"
#include "ads/PlexadDemoScript.h"
#include "level/Playerrespawn.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"
#include "platform/core/ShowObject.h"
#include "platform/save/SaveRecord.h"
#include "platform/scene/Camera.h"
#include "state/SaveKeys.h"
#include "state/SceneNames.h"
#include "state/SharedRunValues.h"

namespace offroad {

UiController::UiController() : Ad(std::make_unique<PlexadDemoScript>()) {}
// Defined here, where PlexadDemoScript is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
UiController::~UiController() = default;

UiController::Reward UiController::rewardFor(const std::string& sceneName) {
  // Rewards grow by 2000 a level, with two steps of 1000 (level 3 to 4 and 6 to 7).
  static constexpr int kCash[] = {6000, 8000, 10000, 11000, 13000, 15000, 16000, 18000, 20000, 22000};
  const int n = scene_names::levelNumber(sceneName, scene_names::kPlayableLevels);
  if (n == 0) return {0, 0};
  // Level 4 reads kCash[3] = 11000 and unlocks level 5. The table has ten entries, so
  // kPlayableLevels must not exceed ten unless it grows too.
  return {kCash[n - 1], n + 1};
}

void UiController::start() {
  engine().time().timeScale = 0;
  respCount = 0;
  runValues().steeringbool = false;
  // From here on failCurrentRun can find this controller; before this it does not reach it.
  runValues().uiinstance = Handle<UiController>(this);
}

void UiController::update() {
  Engine& e = engine();
  e.screen().sleepTimeout = Screen::kNeverSleep;
  const bool focusLost = e.input().focusLost();
  if (!e.input().getKeyDown(KeyCode::Escape) && !focusLost) return;
  const std::string& name = e.scenes().activeName();
  // Escape and focus loss are ignored in the main menu and in scenes without a level number.
  if (name == scene_names::kMainMenu || scene_names::levelNumber(name) == 0) return;
  // On the desktop, switching to another program pauses a level in play as the back key would; it never
  // resumes one.
  if (focusLost && !e.input().getKeyDown(KeyCode::Escape)) {
    if (isDriving()) pausegame();
    return;
  }
  // Escape toggles between play and pause; under any other panel it does nothing.
  if (isDriving()) {
    pausegame();
  } else if (shown(levelpaused)) {
    resume();
  }
}

bool UiController::isDriving() const {
  // The video offer and its no-video notice count as panels too: a pause under them would leave the pause
  // card behind the offer, with time stopped.
  return !shown(levelpaused) && !shown(levelFailed) && !shown(levelcomplete) && !shown(objectivePanel) &&
         !shown(watchVideoPanel) && !shown(V_NotFoundPanel);
}

void UiController::okObjective() {
  show(objectivePanel, false);
  show(gameplayPanel, true);
  engine().time().timeScale = 1;
  runValues().steeringbool = true;
}

void UiController::pausegame() {
  show(levelpaused, true);
  show(gameplayPanel, false);
  Ad->ShowIntersitial();
  engine().time().timeScale = 0;
}

// Closes the completed and failed panels as well as the pause card, so play continues whichever of
// the three was up.
void UiController::resume() {
  engine().time().timeScale = 1;
  show(levelcomplete, false);
  show(levelFailed, false);
  show(levelpaused, false);
  show(gameplayPanel, true);
}

void UiController::lvlComp() {
  Engine& e = engine();
  const Reward reward = rewardFor(e.scenes().activeName());
  // A scene without a reward skips the save but still gets the advertisements and the completed
  // panel.
  if (reward.unlocksLevel > 0) {
    // One read-modify-write, on disk when it returns: another game process's reward or purchase made
    // since this one opened the record is kept, and the balance stops at its limit instead of wrapping.
    e.save().update([&](SaveRecord& record) {
      record.setInt(save_keys::unlockKey(reward.unlocksLevel), 1);
      record.addInt(save_keys::kEarnedCash, reward.cash);
    });
  }
  // The record is already written at this point, so the reward does not depend on how the
  // advertisement calls end.
  e.log().info("LEVEL COMPLETE");
  Ad->ShowIntersitial();
  if (AdsManager* ads = runValues().adsManagerInstance.get()) ads->showRewarededAD();
  show(levelcomplete, true);
}

void UiController::lvlfail() {
  // A run already failed (the clock goes on failing it every second, both rivals finish, ...) asks for no
  // further interstitial: one each second would follow the last and keep the player from the panel's buttons.
  if (!shown(levelFailed)) Ad->ShowIntersitial();
  engine().log().info("LEVEL FAILED");
  // Must stay after the check above: shown earlier, the panel would make a first failure look like
  // a repeat and suppress its interstitial.
  show(levelFailed, true);
}

void UiController::restart() {
  Ad->ShowIntersitial();
  SceneManager& scenes = engine().scenes();
  if (Scene* s = scenes.active()) scenes.loadScene(s->buildIndex());
  show(levelcomplete, false);
  show(levelFailed, false);
  show(levelpaused, false);
}

void UiController::nextBtn() {
  Ad->ShowIntersitial();
  engine().scenes().loadScene(scene_names::kLevelSelection);
  engine().time().timeScale = 1;
}

void UiController::home() {
  Ad->ShowIntersitial();
  engine().scenes().loadScene(scene_names::kMainMenu);
}

// Switches the map camera and its picture together. Only the Camera component is disabled, so the
// tagged object stays active for the next look-up; without a camera the picture still toggles.
void UiController::MinimapFnc() {
  GameObject* mapObject = scene().findWithTag("minimap");
  Camera* mapCamera = mapObject ? mapObject->getComponent<Camera>() : nullptr;
  if (lastPressed == 1) {
    if (mapCamera) mapCamera->setEnabled(true);
    show(rawImage, true);
    lastPressed = 0;
  } else {
    if (mapCamera) mapCamera->setEnabled(false);
    show(rawImage, false);
    lastPressed = 1;
  }
}

void UiController::noteRunEnd(RunEndCause cause, int detail) {
  // If the water ends a run and the clock then runs out, Water and its detail stay. Noting Unknown
  // leaves the place open for a later cause.
  if (runEndCause != RunEndCause::Unknown) return;
  runEndCause = cause;
  runEndDetail = detail;
}

void UiController::failCurrentRun(RunEndCause cause, int detail) {
  if (UiController* c = runValues().uiinstance.get()) {
    // Noted before lvlfail, so the cause is in place when the failed panel appears.
    c->noteRunEnd(cause, detail);
    c->lvlfail();
  }
}

void UiController::respawn_count() {
  ++respCount;
  engine().log().info("count increament by 1:" + std::to_string(respCount));
  // The count is raised before this test, so requests 1 and 2 respawn at once and request 3 opens
  // the offer.
  if (respCount > kFreeRespawns) {
    watch_video_panel();
  } else if (Playerrespawn* respawn = runValues().pl_instance.get()) {
    respawn->Respawn();
  }
}

void UiController::watch_video_panel() {
  show(watchVideoPanel, true);
  show(gameplayPanel, false);
}

void UiController::ShowRewardedVexaADS() {
  RewardedVideoService& videos = engine().videos();
  // With no video ready, the offer stays open and respCount keeps its value, so the player can
  // press again or take the other way out.
  if (!videos.isReady()) {
    engine().log().info("VexaAD Failed to Fetch");
    return;
  }
  VideoShowOptions options;
  options.owner = lifetimeToken();
  Handle<UiController> self(this);
  // The result can arrive after the level is gone, so the callback holds a handle instead of a
  // bare pointer and does nothing once the controller no longer exists.
  options.resultCallback = [self](ShowResult result) {
    if (UiController* c = self.get()) c->onVideoResult(result);
  };
  videos.show(kVideoPlacement, std::move(options));
}

void UiController::onVideoResult(ShowResult result) {
  Log& log = engine().log();
  log.info(showResultName(result));
  if (result == ShowResult::Finished) {
    // The third request left respCount at 3, which matches here: the vehicle respawns and the
    // offer closes.
    if (respCount == kFreeRespawns + 1) {
      if (Playerrespawn* respawn = runValues().pl_instance.get()) respawn->Respawn();
      game_res_hide_panel();
    }
    // Only a finished video resets the count; after any other result the next request raises it
    // further and brings the offer back.
    respCount = 0;
  } else {
    log.info(std::string("No award given. Result was :: ") + showResultName(result));
  }
}

void UiController::game_res_hide_panel() {
  show(watchVideoPanel, false);
  show(V_NotFoundPanel, false);
  show(gameplayPanel, true);
}

void UiController::watch_Video() {
  // Starts a chain of two delayed steps, V_NotFound and then Hide_video_not_Found, which puts the
  // failed panel up about 3.8 s after this call.
  invoke("V_NotFound", 3);
}

void UiController::V_NotFound() {
  show(V_NotFoundPanel, true);
  show(watchVideoPanel, false);
  invoke("Hide_video_not_Found", 0.8f);
}

void UiController::Hide_video_not_Found() {
  show(watchVideoPanel, false);
  show(V_NotFoundPanel, false);
  // Keeps an earlier cause if one was already noted, for example when the clock ran out while the
  // notice was up.
  noteRunEnd(RunEndCause::NoVideo);
  lvlfail();
}

namespace {
const ClassRegistration<UiController> kRegistration("UiController", [](ClassBuilder<UiController>& c) {
  c.method("pausegame", &UiController::pausegame);
  c.method("resume", &UiController::resume);
  c.method("okObjective", &UiController::okObjective);
  c.method("lvlComp", &UiController::lvlComp);
  c.method("lvlfail", &UiController::lvlfail);
  c.method("restart", &UiController::restart);
  c.method("nextBtn", &UiController::nextBtn);
  c.method("home", &UiController::home);
  c.method("MinimapFnc", &UiController::MinimapFnc);
  c.method("respawn_count", &UiController::respawn_count);
  c.method("watch_video_panel", &UiController::watch_video_panel);
  c.method("ShowRewardedVexaADS", &UiController::ShowRewardedVexaADS);
  c.method("game_res_hide_panel", &UiController::game_res_hide_panel);
  c.method("watch_Video", &UiController::watch_Video);
  // This entry and the next carry the names that the delayed calls above use; keep the strings
  // identical.
  c.method("V_NotFound", &UiController::V_NotFound);
  c.method("Hide_video_not_Found", &UiController::Hide_video_not_Found);
  c.field("respCount", &UiController::respCount);
  // steeringbool lives in the shared run values, not in the controller, so it is registered by
  // address instead of as a member.
  c.sharedField("steeringbool", &runValues().steeringbool);
});
}  // namespace

}  // namespace offroad
