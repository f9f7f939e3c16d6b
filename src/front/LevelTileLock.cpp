/*
 * Sets the cover once, from the saved record as it stands at start; a level opened later shows
 * only after start runs again. A tile without a cover is skipped.
 */
#include "front/LevelTileLock.h"

#include "front/levelSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

namespace {
const ClassRegistration<LevelTileLock> kRegistration("LevelTileLock", [](ClassBuilder<LevelTileLock>& c) {
  c.field("levelNumber", &LevelTileLock::levelNumber);
});
}  // namespace

void LevelTileLock::start() {
  if (GameObject* cover = lockCover.get())
    cover->setActive(!levelSelection::isOpen(engine().save(), levelNumber));
}

}  // namespace offroad
