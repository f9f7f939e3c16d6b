#pragma once
// The headless frame loop: the same game at a fixed frame time, as fast as the CPU allows.
#include <ostream>

namespace offroad {

class Engine;
class ScenarioRunner;

/// Runs frames of 1/fps seconds: until the script ends (with a runner), for `seconds` (when above 0), or
/// until the game quits. Returns the number of frames run.
long runHeadless(Engine& engine, int fps, double seconds, ScenarioRunner* runner);

}  // namespace offroad
