/*
 * Carries the player's settings into the key bindings, the renderer, the swap interval, the loop's
 * frame cap and the screen, and returns at once while the store's revision stands still. The
 * values last applied are kept, so vsync and the screen mode are touched only when they differ.
 */
#include "app/SettingsApplier.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlInput.h"
#include "platform/settings/GraphicsQuality.h"

namespace offroad {

void SettingsApplier::apply(int& frameCap) {
  const SettingsStore& store = engine_.userSettings();
  if (applied_ && store.revision() == revision_) return;
  const UserSettings& s = store.values();
  input_.actions().setBindings(s.bindings);
  renderer_.setQuality(GraphicsQuality::renderQuality(s.graphics, renderer_.window().refreshRate()));
  if (applied_ && s.graphics.vsync != vsync_) SDL_GL_SetSwapInterval(s.graphics.vsync ? 1 : 0);
  if (applied_) frameCap = s.graphics.frameCap;
  // Fullscreen follows the settings when they change (F5 switches the window itself, not the setting).
  if (applied_ && s.window.fullscreen != fullscreen_) {
    Screen& screen = engine_.screen();
    screen.setResolution(s.window.fullscreen ? screen.displayWidth() : s.window.width,
                         s.window.fullscreen ? screen.displayHeight() : s.window.height, s.window.fullscreen);
  }
  // Stored after the comparisons above, which need the previous values; the first call only
  // records them as the starting point.
  vsync_ = s.graphics.vsync;
  fullscreen_ = s.window.fullscreen;
  revision_ = store.revision();
  applied_ = true;
}

}  // namespace offroad
