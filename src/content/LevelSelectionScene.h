#pragma once
// The level selection scene "levelSelection": ten level tiles (levelButton1 .. levelButton10, each calling
// levelSelection.SelectScene with its level's scene name) with their highlights glow1 .. glow10 and a padlock
// over the locked ones, NextButton (plays the selected level) or lockedButton in its place, the loading bar
// loadingbaar, the back button backbtn and the store button loadStore.
namespace offroad {

class Scene;

void buildLevelSelectionScene(Scene& scene);

}  // namespace offroad
