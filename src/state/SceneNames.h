#pragma once
// Names of the game's scenes. Every change of screen loads a scene by name, except the level restart, which
// reloads the running scene by its build index.
#include <string>

namespace offroad::scene_names {

inline constexpr const char* kMainMenu = "mainMenu";
inline constexpr const char* kStore = "store";
/// The store under the name the alternate main menu asks for.
inline constexpr const char* kStoreAlternate = "Store";
inline constexpr const char* kLevelSelection = "levelSelection";
/// Level scenes the player can choose are level1 .. level10; the back key also knows level11 .. level15.
inline constexpr int kPlayableLevels = 10;
inline constexpr int kKnownLevels = 15;

/// "level" followed by the number.
inline std::string levelScene(int number) { return "level" + std::to_string(number); }
/// The level number of a scene named exactly "level1" .. "level<maxLevel>", or 0.
int levelNumber(const std::string& sceneName, int maxLevel = kKnownLevels);

}  // namespace offroad::scene_names
