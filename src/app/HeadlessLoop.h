#pragma once
// The headless frame loop: the same game at a fixed frame time, as fast as the CPU allows.
#include <ostream>

namespace offroad {

class Engine;
class ScenarioRunner;

/// Runs frames of 1/fps seconds until the game quits, the script ends (with a runner) or `maxFrames` frames
/// have run (when >= 0; 0 runs none). Returns the number of frames run.
long runHeadless(Engine& engine, int fps, long maxFrames, ScenarioRunner* runner);

}  // namespace offroad
