#pragma once
// The alternate main menu scene "menuAlt", driven by MenuControler: MainMenu (Play, Settings, QuitMethod,
// ShareMethod, MoreMethod), SettingsPanel (the picture buttons SoundBtn and MusicBtn, SettingsBack),
// QuitPanel (QuitYes, QuitNo) and loadingpanel; its Play goes to "Store".
namespace offroad {

class Scene;

void buildMenuAltScene(Scene& scene);

}  // namespace offroad
