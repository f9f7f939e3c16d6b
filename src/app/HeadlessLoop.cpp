#include "app/HeadlessLoop.h"

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"

namespace offroad {

long runHeadless(Engine& engine, int fps, double seconds, ScenarioRunner* runner) {
  const float dt = 1.f / static_cast<float>(fps);
  const long limit = seconds > 0 ? static_cast<long>(seconds * fps + 0.5) : -1;
  long frames = 0;
  while (!engine.app().quitRequested()) {
    if (runner) {
      if (!runner->beforeFrame()) break;
    } else if (limit >= 0 && frames >= limit) {
      break;
    }
    engine.frame(dt);
    ++frames;
  }
  return frames;
}

}  // namespace offroad
