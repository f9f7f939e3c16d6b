/*
 * Compares the name with each one levelScene builds, so "level07" gives 0.
 */
#include "state/SceneNames.h"

namespace offroad::scene_names {

int levelNumber(const std::string& sceneName, int maxLevel) {
  for (int n = 1; n <= maxLevel; ++n)
    if (sceneName == levelScene(n)) return n;
  return 0;
}

}  // namespace offroad::scene_names
