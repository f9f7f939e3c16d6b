/*
 * Drives the engine one fixed step at a time, testing for a quit, the frame limit and then the
 * runner before each frame.
 */
#include "app/HeadlessLoop.h"

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

namespace offroad {

long runHeadless(Engine& engine, int fps, long maxFrames, ScenarioRunner* runner) {
  const float dt = 1.f / static_cast<float>(fps);
  long frames = 0;
  while (!engine.app().quitRequested()) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    if (runner && !runner->beforeFrame()) break;
    engine.frame(dt);
    ++frames;
  }
  return frames;
}

}  // namespace offroad
