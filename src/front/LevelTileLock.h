#pragma once
// The look of one level tile of level selection: when the screen starts, the tile's lock (a padlock over a
// dimming veil) shows while its level is locked in the saved record. Only the look: a locked tile can still
// be selected, which shows level selection's lockedButton instead of NextButton.
#include "platform/core/Handle.h"
#include "platform/core/Script.h"

namespace offroad {

class LevelTileLock : public Script {
 public:
  /// Level number of the tile, 1 .. 10.
  int levelNumber = 1;
  /// Shown while the level is locked.
  Handle<GameObject> lockCover;

  void start() override;
};

}  // namespace offroad
