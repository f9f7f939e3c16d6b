#pragma once
// The window's engine module: draws the world after the late frame steps, the UI after the GUI pass, and
// shows the frame. Each frame is drawn into an off-screen picture first and then copied to the window, so a
// screenshot can be taken at any moment between frames. The window loop saves one on F12.
#include <memory>
#include <string>

#include "platform/core/EngineModule.h"
#include "platform/render/PictureTextures.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiGlBackend.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"

namespace offroad {

class Log;
class Screen;

class Renderer final : public EngineModule {
 public:
  /// Opens the window and prepares drawing. Returns nullptr with a message in `error` when there is no
  /// display or no OpenGL 3.3.
  static std::unique_ptr<Renderer> create(const WindowSettings& settings, Log& log, std::string& error);
  ~Renderer() override;

  void render(Engine& engine) override;
  void present(Engine& engine) override;
  void endFrame(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;

  /// Brings the engine's screen in step with the window (size, fullscreen, display size) after applying a
  /// resolution the game asked for.
  void syncScreen(Screen& screen);
  /// Writes the last finished frame as a PNG. False with a message when nothing was drawn yet or the file
  /// cannot be written.
  bool screenshot(const std::string& path, std::string* error = nullptr) const;

  Window& window() { return *window_; }
  const RenderStats& stats() const { return scene_.stats(); }
  /// Milliseconds the last present() spent copying the frame to the window and swapping buffers (waiting
  /// for vsync when it is on); the engine counts it in the UI part of the frame.
  double lastSwapMilliseconds() const { return swapMs_; }
  /// Waits for the GPU at the end of the world and of the UI, so that the engine's frame timings charge each
  /// part with its own drawing (for --stats and benchmarks; costs some speed on a real GPU).
  void setSynchronousTiming(bool on) { synchronous_ = on; }

 private:
  Renderer(std::unique_ptr<Window> window, Log& log);
  UiTexture pictureTexture(const std::string& name);

  std::unique_ptr<Window> window_;
  Log& log_;
  SceneRenderer scene_;
  UiGlBackend ui_;
  UiPainter painter_;
  PictureTextures pictures_;
  RenderTargets frame_;
  int width_ = 0, height_ = 0;
  bool drewFrame_ = false;
  bool synchronous_ = false;
  double swapMs_ = 0;
};

}  // namespace offroad
