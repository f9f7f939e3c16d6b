#pragma once
// The level's panels over the in-play screen, with the front end's face (MenuWidgets: dimming overlay,
// rounded card, heading, icon buttons): the objective (showing when the level opens), pause, level complete
// (with the reward, the time left and the balance), level failed (with what ended the run), the video offer
// and the no-video notice. Objects a script field refers to take the field's name; buttons take the name of
// the handler they call.
namespace offroad {

class GameObject;
class Scene;
class SettingsMenu;
class UiController;
struct LevelSettings;

struct LevelPanels {
  GameObject* objectivePanel = nullptr;
  GameObject* levelpaused = nullptr;
  GameObject* levelcomplete = nullptr;
  GameObject* levelFailed = nullptr;
  GameObject* watchVideoPanel = nullptr;
  GameObject* V_NotFoundPanel = nullptr;
};

/// Builds the panels into `canvas` (all but the objective hidden), their buttons bound to `controller`, and
/// fills the controller's panel fields with them.
LevelPanels buildLevelPanels(Scene& scene, GameObject& canvas, UiController& controller,
                             const LevelSettings& level);
/// The pause panel's button that opens the settings screen (built after the panels, so it draws over them).
void addSettingsButton(Scene& scene, const LevelPanels& panels, SettingsMenu& settings);

}  // namespace offroad
