/*
 * One scene name, CurrentLevel, links selecting to loading. awake sets it to level 1, start raises
 * it to the highest open level, and SelectScene replaces it with the name it is given. LoadLevel
 * only shows the bar, requests the ad and schedules loadCurrentLevel, which reads CurrentLevel
 * when the delay ends, so a selection made during the wait changes which level loads.
 */
#include "front/levelSelection.h"

#include "ads/PlexadDemoScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/ShowObject.h"
#include "platform/save/SaveRecord.h"
#include "state/SaveKeys.h"
#include "state/SceneNames.h"
#include "state/SoundSwitches.h"

namespace offroad {

namespace {
const ClassRegistration<levelSelection> kRegistration("levelSelection", [](ClassBuilder<levelSelection>& c) {
  // The delayed call in LoadLevel finds its method by the registered name, so the string
  // "loadCurrentLevel" must stay the same in both places.
  c.method("LoadLevel", &levelSelection::LoadLevel);
  c.method("loadCurrentLevel", &levelSelection::loadCurrentLevel);
  c.method("backbtn", &levelSelection::backbtn);
  c.method("loadStore", &levelSelection::loadStore);
  c.method("buttonSound", &levelSelection::buttonSound);
  c.readOnly<std::string>("CurrentLevel", [](const levelSelection& s) { return s.currentLevel(); });
});
}  // namespace

levelSelection::levelSelection() : Ad(std::make_unique<PlexadDemoScript>()) {}
levelSelection::~levelSelection() = default;

bool levelSelection::isOpen(const SaveRecord& record, int number) {
  if (number == 1) return true;
  // The range is tested first, so a number outside it counts as locked without a look at the
  // record.
  return number >= 2 && number <= scene_names::kPlayableLevels &&
         record.getInt(save_keys::unlockKey(number)) == 1;
}

std::array<Handle<GameObject>*, 10> levelSelection::glows() {
  return {&glow1, &glow2, &glow3, &glow4, &glow5, &glow6, &glow7, &glow8, &glow9, &glow10};
}

void levelSelection::highlight(int number) {
  const auto all = glows();
  // Levels count from 1 and the array from 0, so level 4 is all[3]. A number outside 1..10 would
  // hide all ten.
  for (int n = 1; n <= 10; ++n) show(*all[n - 1], n == number);
}

void levelSelection::awake() {
  engine().time().timeScale = 1;
  CurrentLevel = scene_names::levelScene(1);
  highlight(1);
}

void levelSelection::start() {
  const SaveRecord& record = engine().save();
  // Each open level overwrites the one before it, and gaps don't stop the loop: with 2 and 5 open
  // and 3 and 4 locked, level 5 ends up selected.
  for (int n = 2; n <= scene_names::kPlayableLevels; ++n) {
    if (!isOpen(record, n)) continue;
    CurrentLevel = scene_names::levelScene(n);
    highlight(n);
  }
}

void levelSelection::update() {
  Engine& e = engine();
  if (e.input().getKeyDown(KeyCode::Escape) && e.scenes().activeName() == scene_names::kLevelSelection)
    e.scenes().loadScene(scene_names::kStore);
}

void levelSelection::SelectScene(const std::string& nam) {
  CurrentLevel = nam;
  const int n = scene_names::levelNumber(CurrentLevel, scene_names::kPlayableLevels);
  if (n == 1) {
    highlight(1);
    show(NextButton, true);
    show(lockedButton, false);
  } else if (n >= 2) {
    // A locked level can still be selected: for a locked level 4, NextButton hides, lockedButton
    // shows and glow4 lights all the same.
    const bool open = isOpen(engine().save(), n);
    show(NextButton, open);
    show(lockedButton, !open);
    highlight(n);
  }
  click();
}

void levelSelection::LoadLevel() {
  click();
  show(loadingbaar, true);
  Ad->RequestIntersitial();
  invoke("loadCurrentLevel", kLoadDelaySeconds);
}

void levelSelection::loadCurrentLevel() {
  engine().scenes().loadScene(CurrentLevel);
}

void levelSelection::backbtn() {
  click();
  engine().scenes().loadScene(scene_names::kStore);
}

void levelSelection::loadStore() {
  engine().scenes().loadScene(scene_names::kStore);
}

void levelSelection::click() {
  if (sound_switches::clickAllowed(engine().save())) buttonSound();
}

void levelSelection::buttonSound() {
  if (AudioSource* s = soundSource.get()) s->playOneShot(buttonClick);
}

}  // namespace offroad
