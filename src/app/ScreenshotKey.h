#pragma once
// F12 saves a picture of the last frame into the player's pictures folder (PlayerFolders::screenshotFolder),
// named by the time; held down, it saves one picture, not one a frame. The player is told where it went.
#include <string>

namespace offroad {

class Engine;
class Renderer;

class ScreenshotKey {
 public:
  /// Call once after every frame. Returns the saved file's path, or empty when nothing was saved.
  static std::string afterFrame(Engine& engine, Renderer& renderer);
  /// Saves the last frame into the pictures folder now; the path, or empty (the log says why).
  static std::string save(Engine& engine, Renderer& renderer);
};

}  // namespace offroad
