/*
 * Each press reads the screen's own state instead of a remembered flag, so F5 still switches the
 * right way after something else has changed the mode.
 */
#include "display/FullScreenOption.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

namespace offroad {

void FullScreenOption::update() {
  Engine& e = engine();
  if (!e.input().getKeyDown(KeyCode::F5)) return;
  Screen& screen = e.screen();
  if (screen.fullScreen()) {
    screen.setResolution(1280, 720, false);
  } else {
    screen.setResolution(screen.displayWidth(), screen.displayHeight(), true);
  }
}

namespace {
const ClassRegistration<FullScreenOption> kRegistration("FullScreenOption");
}

}  // namespace offroad
