#pragma once
// The level's screens: the in-play panel, laid out here (the time, the read-outs of the counters the level
// uses, the speed point messages, the minimap, pause, camera and respawn buttons, the driving controls), and
// the objective, pause, complete, failed, video offer and no-video panels (LevelPanels). Objects a script
// field refers to take the field's name; buttons take the name of the handler they call.
#include "content/LevelPanels.h"
#include "platform/core/Handle.h"

namespace offroad {

class GameObject;
class Scene;
class SwithCamras;
class Text;
class UiController;
struct LevelSettings;

struct LevelHud {
  GameObject* canvas = nullptr;
  GameObject* gameplayPanel = nullptr;
  /// The objective, pause, result and video panels over the in-play panel.
  LevelPanels panels;
  GameObject* rawImage = nullptr;
  Text* minsText = nullptr;
  Text* secsText = nullptr;
  Text* checkpointstext = nullptr;
  Text* coinstext = nullptr;
  /// The speed points still to pass (SpeedPointReadout).
  Text* speedpointstext = nullptr;
  /// The messages of a fast pass of speed point 1, 2 and 3 (hidden).
  GameObject* cam1text = nullptr;
  GameObject* cam2text = nullptr;
  GameObject* cam3text = nullptr;
};

/// Builds the screens, binds their buttons to the level controller and the camera switch, and fills the
/// controller's panel fields. The in-play panel starts hidden behind the objective.
LevelHud buildLevelHud(Scene& scene, UiController& controller, SwithCamras& cameras, const LevelSettings& level);

}  // namespace offroad
