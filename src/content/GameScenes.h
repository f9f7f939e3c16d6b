#pragma once
// The build's scene list, in build order: "mainMenu" first, then "store", "levelSelection" and the level
// scenes "level1" .. "level15", then the test track, driven by keys ("testTrack") and by touch
// ("testTrackTouch"), then "Store" (the store again, under the name the alternate main menu asks for) and
// the alternate main menu "menuAlt".
namespace offroad {

class SceneManager;

void registerGameScenes(SceneManager& scenes);

}  // namespace offroad
