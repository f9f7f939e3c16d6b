#include "content/GameScenes.h"

#include "content/DrivingPanel.h"
#include "content/LevelScene.h"
#include "content/level/LevelBuilder.h"
#include "content/UiBuilder.h"
#include "display/FullScreenOption.h"
#include "level/vehicle/VehicleController.h"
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
// Screens whose content comes later: a camera and a line that says where to go meanwhile.
void buildPlaceholderScreen(Scene& s) {
  GameObject& camera = s.createObject("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<Camera>();
  GameObject& canvas = s.createObject("Canvas");
  canvas.addComponent<UiElement>().place({0.5f, 0.5f}, {0, 0}, {0, 0});
  ui::label(s, &canvas, "title", "OFFROAD", {0.5f, 0.5f}, {0, -60}, {900, 90}, 72);
  ui::label(s, &canvas, "hint", "The " + s.name() + " screen is on its way. Drive now: offroad --scene testTrack",
            {0.5f, 0.5f}, {0, 40}, {1100, 40}, 26);
}

// The main menu's placeholder already plays the menu music.
void buildPlaceholderMainMenu(Scene& s) {
  buildPlaceholderScreen(s);
  AudioSource& music = s.createObject("menumusic").addComponent<AudioSource>();
  music.clip = GameSounds::menuMusic();
  music.loop = true;
  music.volume = 0.6f;
  music.playOnAwake = true;
}

// Every screen offers the F5 fullscreen switch.
SceneBuilder withDisplayOptions(SceneBuilder build) {
  return [build = std::move(build)](Scene& s) {
    build(s);
    s.createObject("FullScreenOption").addComponent<FullScreenOption>();
  };
}

}  // namespace

void registerGameScenes(SceneManager& scenes) {
  scenes.registerScene(scene_names::kMainMenu, withDisplayOptions(buildPlaceholderMainMenu));
  scenes.registerScene(scene_names::kStore, withDisplayOptions(buildPlaceholderScreen));
  scenes.registerScene(scene_names::kLevelSelection, withDisplayOptions(buildPlaceholderScreen));
  for (int n = 1; n <= scene_names::kKnownLevels; ++n)
    scenes.registerScene(scene_names::levelScene(n), withDisplayOptions([n](Scene& s) {
      buildLevelScene(s, n);
      LevelBuilder::buildFromFile(s, scene_names::levelScene(n));
    }));
  registerTestTrack(scenes);
  // The test track driven by touch, or by the mouse as a finger: the on-screen driving panel.
  scenes.registerScene("testTrackTouch", [](Scene& s) {
    buildTestTrack(s);
    buildDrivingPanel(s);
    for (VehicleController* c : s.findObjectsOfType<VehicleController>(true)) c->mobileController = true;
  });
}

}  // namespace offroad
