#pragma once
// Builder of the level scenes "level1" .. "level15": the level controller with its panels and buttons, the
// main and minimap cameras and the ad manager. The track, vehicles and hazards of each level are added on top.
namespace offroad {

class Scene;
class UiController;

struct LevelSceneParts {
  UiController* controller = nullptr;
};

/// Builds the common part of a level scene; `levelNumber` is 1 .. 15.
LevelSceneParts buildLevelScene(Scene& scene, int levelNumber);

}  // namespace offroad
