#pragma once
// Builds the settings screen (SettingsMenu and its full-screen panel, hidden) into a scene's canvas, and the
// "MORE SETTINGS" button with which a host panel opens it. Object names: the panel "settingsPanel", its pages
// "soundPage", "controlsPage", "graphicsPage"; the buttons after their handlers (openSettings, closeSettings,
// showSoundPage, showControlsPage, showGraphicsPage, resetPage) and after what they change: "masterVolumeUp",
// "masterVolumeDown", "throttleKey" (choose the throttle's key), "throttlePad"; value labels end in "Value"
// ("masterVolumeValue", "throttleKeys", "throttlePads").
#include "platform/math/Vector.h"

namespace offroad {

class GameObject;
class Scene;
class SettingsMenu;

/// Adds the settings screen to `canvas` (a full-screen UI object); build it after the host's panels so it
/// draws over them.
SettingsMenu& buildSettingsPanel(Scene& scene, GameObject& canvas);
/// A "MORE SETTINGS" button on `parent` that opens `menu` ("openSettings").
GameObject& moreSettingsButton(Scene& scene, GameObject& parent, SettingsMenu& menu, Vec2 anchor, Vec2 offset,
                               Vec2 size);

}  // namespace offroad
