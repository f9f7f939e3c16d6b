#include "content/GameScenes.h"

#include "content/LevelScene.h"
#include "content/TestTrack.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/scene/Camera.h"
#include "state/SceneNames.h"

namespace offroad {

namespace {
// Screens whose content comes later: a camera so a window shows something.
void buildPlaceholderScreen(Scene& s) {
  GameObject& camera = s.createObject("Main Camera");
  camera.tag = "MainCamera";
  camera.addComponent<Camera>();
}
}  // namespace

void registerGameScenes(SceneManager& scenes) {
  scenes.registerScene(scene_names::kMainMenu, buildPlaceholderScreen);
  scenes.registerScene(scene_names::kStore, buildPlaceholderScreen);
  scenes.registerScene(scene_names::kLevelSelection, buildPlaceholderScreen);
  for (int n = 1; n <= scene_names::kKnownLevels; ++n)
    scenes.registerScene(scene_names::levelScene(n), [n](Scene& s) { buildLevelScene(s, n); });
  registerTestTrack(scenes);
}

}  // namespace offroad
