#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context (through libepoxy). One window per process.
#include <memory>
#include <string>

struct SDL_Window;

namespace offroad {

struct WindowSettings {
  std::string title = "Offroad";
  /// Client area in pixels.
  int width = 1280, height = 720;
  bool fullscreen = false;
  bool resizable = true;
  /// Waits for the display's refresh when presenting.
  bool vsync = true;
  /// Keeps the window off screen (tests and benchmarks under a virtual display).
  bool hidden = false;
};

class Window {
 public:
  /// Opens the window and its GL context. On failure returns nullptr and sets `error` to a message that says
  /// what is missing (no display, no OpenGL 3.3).
  static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Size of the drawable area in pixels (what the GL framebuffer has).
  void drawableSize(int& w, int& h) const;
  /// Size of the window in screen coordinates (what mouse events use).
  void windowSize(int& w, int& h) const;
  /// Size of the desktop display the window is on.
  void displaySize(int& w, int& h) const;
  /// Refreshes per second of the display the window is on; 0 when the display does not say.
  int refreshRate() const;
  bool isFullscreen() const;
  /// Fullscreen uses the desktop's resolution; windowed restores a window of w x h.
  void setResolution(int w, int h, bool fullscreen);
  void swap();
  SDL_Window* sdlWindow() const { return window_; }
  /// "OpenGL 3.3 (core) Mesa ... llvmpipe" and the like, for logs.
  std::string glDescription() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace offroad
