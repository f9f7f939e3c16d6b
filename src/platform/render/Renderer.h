#pragma once
// The window's engine module: draws the world after the late frame steps, the UI after the GUI pass, and
// shows the frame. The world is drawn at the resolution scale (see RenderQuality: fixed, or chosen by the
// automatic resolution from the frame times) into an off-screen picture that is scaled up to the window;
// at full scale it is drawn straight into the window, with no copy. The UI is always drawn at the window's
// full resolution. The window loop saves a screenshot on F12.
#include <memory>
#include <string>

#include "platform/core/EngineModule.h"
#include "platform/render/PictureTextures.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderTargets.h"
#include "platform/render/ResolutionScaler.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiGlBackend.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"

namespace offroad {

class Log;
class Picture;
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

  /// The player's graphics settings; takes effect from the next frame. Out-of-range fields are pulled into
  /// range (see RenderQuality::validate for the message a settings file should give).
  void setQuality(const RenderQuality& quality);
  const RenderQuality& quality() const { return quality_; }

  /// Brings the engine's screen in step with the window (size, fullscreen, display size) after applying a
  /// resolution the game asked for.
  void syncScreen(Screen& screen);
  /// Writes what the window shows now (the world at its current resolution scale and the UI) as a PNG, drawn
  /// again from the scene as it stands between frames. False with a message when nothing was drawn yet or
  /// the file cannot be written.
  bool screenshot(const std::string& path, std::string* error = nullptr);
  /// The same picture as screenshot() without a file: rows from the top, opaque. False with a message when
  /// nothing was drawn yet.
  bool capture(Picture& out, std::string* error = nullptr);

  /// Clears the window to a colour and shows it: nothing else. The least any frame costs (benchmarks compare
  /// with it).
  void presentClearedFrame();

  Window& window() { return *window_; }
  /// What the last frame drew (the world's figures from the last render(), the UI's time from the last
  /// present()).
  const RenderStats& stats() const { return stats_; }
  /// Milliseconds the last present() spent scaling the world up to the window and swapping buffers (waiting
  /// for vsync when it is on); the engine counts it in the UI part of the frame.
  double lastSwapMilliseconds() const { return swapMs_; }
  /// Waits for the GPU at the end of the world and of the UI, so that the engine's frame timings charge each
  /// part with its own drawing (for --stats and benchmarks; costs some speed on a real GPU).
  void setSynchronousTiming(bool on) { synchronous_ = on; }
  /// Times every pass of the drawing into stats().passMs, waiting for the GPU after each (for benchmarks:
  /// frames get slower).
  void setPassTiming(bool on);

 private:
  Renderer(std::unique_ptr<Window> window, Log& log);
  UiTexture pictureTexture(const std::string& name);
  /// Size of the world's picture at the current scale.
  void worldSize(int& w, int& h) const;
  /// Draws the world into `destination` (the window's or an off-screen framebuffer of the window's size):
  /// directly at full scale, else through the scaled world picture.
  void drawWorld(Engine& engine, unsigned destination);
  void scaleWorldUp(unsigned source, int w, int h, unsigned destination);
  void drawUi(Engine& engine, unsigned destination);

  std::unique_ptr<Window> window_;
  Log& log_;
  SceneRenderer scene_;
  UiGlBackend ui_;
  UiPainter painter_;
  PictureTextures pictures_;
  RenderTargets frame_;
  RenderQuality quality_;
  ResolutionScaler scaler_;
  RenderStats stats_;
  bool passTiming_ = false;
  float scale_ = 1;
  int width_ = 0, height_ = 0;
  bool drewFrame_ = false;
  bool synchronous_ = false;
  double swapMs_ = 0;
  double lastFrameStart_ = -1;
  Engine* engine_ = nullptr;
};

}  // namespace offroad
