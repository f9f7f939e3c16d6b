#include "content/GameScenes.h"

#include "content/DrivingPanel.h"
#include "content/LevelScene.h"
#include "content/LevelSelectionScene.h"
#include "content/MainMenuScene.h"
#include "content/MenuAltScene.h"
#include "content/StoreScene.h"
#include "content/level/LevelBuilder.h"
#include "content/UiBuilder.h"
#include "display/FullScreenOption.h"
#include "level/vehicle/VehicleController.h"
#include "content/TestLevel.h"
#include "content/TestTrack.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/GameSounds.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "platform/ui/UiElement.h"
#include "state/SceneNames.h"

namespace offroad {

namespace {

// Every screen offers the F5 fullscreen switch.
SceneBuilder withDisplayOptions(SceneBuilder build) {
  return [build = std::move(build)](Scene& s) {
    build(s);
    s.createObject("FullScreenOption").addComponent<FullScreenOption>();
  };
}

}  // namespace

void registerGameScenes(SceneManager& scenes) {
  scenes.registerScene(scene_names::kMainMenu, withDisplayOptions(buildMainMenuScene));
  scenes.registerScene(scene_names::kStore, withDisplayOptions(buildStoreScene));
  scenes.registerScene(scene_names::kLevelSelection, withDisplayOptions(buildLevelSelectionScene));
  for (int n = 1; n <= scene_names::kKnownLevels; ++n)
    scenes.registerScene(scene_names::levelScene(n),
                         withDisplayOptions([n](Scene& s) { LevelBuilder::buildFromFile(s, n); }));
  registerTestTrack(scenes);
  registerTestLevel(scenes);
  // The store under the name the alternate main menu asks for, and that menu itself.
  scenes.registerScene(scene_names::kStoreAlternate, withDisplayOptions(buildStoreScene));
  scenes.registerScene("menuAlt", withDisplayOptions(buildMenuAltScene));
  // The test track driven by touch, or by the mouse as a finger: the on-screen driving panel.
  scenes.registerScene("testTrackTouch", [](Scene& s) {
    buildTestTrack(s);
    buildDrivingPanel(s);
    for (VehicleController* c : s.findObjectsOfType<VehicleController>(true)) c->mobileController = true;
  });
}

}  // namespace offroad
