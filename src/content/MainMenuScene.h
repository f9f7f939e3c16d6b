#pragma once
// The main menu scene "mainMenu": the landscape backdrop, the title, the menu buttons, the settings, quit,
// more-games and loading panels, the menu music and the click player, all driven by UiManager.
//
// Object names (what scenario scripts click and check): menupanel, settingpanel, quitpanel, moregamePanle,
// loadingpanel; soundON / soundOFF, musicON / musicOFF; btnimage / streeingimage; one button per handler
// (playclick, settingclick, crossSeting, NoToSeting, shareclick, moreyclick, Clik_to_more_games,
// exit_more_games, exitclick, yesclick, noclick, clickSoundOff, clickSoundOn, clickmusicOff, clickmusicOn,
// SelectControl_buttons, SelectControl_Steering, promoLink1 .. promoLink6); the audio objects menumusic and
// soundStatus.
namespace offroad {

class Scene;

void buildMainMenuScene(Scene& scene);

}  // namespace offroad
