#pragma once
// The windowed frame loop: the same game as headless (engine.frame each turn) in a real window, with real
// frame times, input from SDL and the renderer added to the engine as a module. It also does what a desktop
// program owes the player: the settings screen's choices (bindings, graphics, vsync, frame cap) take effect
// at once (SettingsApplier), nothing runs while the window is minimised, F12 saves a screenshot into the
// pictures folder, gamepads come and go, and at exit the window's size and fullscreen state are remembered
// in the settings.
#include <functional>
#include <string>

namespace offroad {

class Engine;
class ScenarioRunner;

struct WindowOptions {
  /// Client area in pixels (--window WxH, or as remembered).
  int width = 1280, height = 720;
  bool fullscreen = false;
  /// At start; later the settings decide (their graphics vsync and frame cap).
  bool vsync = true;
  /// Frames per second at most at start, 0 for no cap.
  int frameCap = 0;
  /// Keeps the window off screen (benchmarks and tests under a virtual display).
  bool hidden = false;
  /// Prints frame-time percentiles and the split of the frame at exit (--stats). The renderer then waits for
  /// the GPU after each part so that each is charged with its own drawing.
  bool stats = false;
  /// With a scenario script the game runs at a fixed 1/fps frame time, so the script's waits mean the
  /// same as headless; its `screenshot` command is served by the window. Not owned.
  ScenarioRunner* runner = nullptr;
  int fps = 60;
  /// Stops after this many frames when >= 0 (0 runs none); -1 runs until the player closes the window.
  long maxFrames = -1;
  /// Called once the window is open (the program opens the sound device then).
  std::function<void()> windowOpened;
};

/// Opens the window, runs frames until the player closes it, the game quits or the script ends, and returns
/// the exit code: 0, or 2 (with a message on stderr that suggests --headless) when no window with OpenGL 3.3
/// can be opened. The engine keeps the renderer (and the window) until it is destroyed.
int runWindowed(Engine& engine, const WindowOptions& options);

}  // namespace offroad
