#include "platform/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace offroad {

std::unique_ptr<Window> Window::open(const WindowSettings& s, std::string& error) {
  // Touches reach the game as fingers of their own; SDL must not also turn them into mouse clicks.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  const char* display = SDL_getenv("DISPLAY");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (display && *display)
      error = std::string("cannot reach the display ") + display + " that DISPLAY names (" + SDL_GetError() + ")";
    else
      error = std::string("no display to open a window on (") + SDL_GetError() + ")";
    return nullptr;
  }
  // Without a display SDL falls back to drawing off screen, which would leave the player looking at nothing.
  // Only an explicit SDL_VIDEODRIVER (tests, benchmarks) may choose that.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = display && *display
                ? std::string("cannot reach the display ") + display + " that DISPLAY names"
                : "no display to open a window on (DISPLAY is not set and no desktop session was found)";
    return nullptr;
  }
  // Gamepads are optional: a machine without joystick support still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  // On a high-density display the drawable has more pixels than the window has points; the UI scales with it.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  std::unique_ptr<Window> w(new Window());
  w->window_ = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width, s.height,
                                flags);
  if (!w->window_) {
    error = std::string("could not open an OpenGL window (") + SDL_GetError() + ")";
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    error = std::string("OpenGL 3.3 core is not available (") + SDL_GetError() + ")";
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    const int v = epoxy_gl_version();
    error = "OpenGL 3.3 core is needed, the driver offers " + std::to_string(v / 10) + "." + std::to_string(v % 10);
    return nullptr;
  }
  SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::drawableSize(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

void Window::windowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

void Window::displaySize(int& w, int& h) const {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) == 0) {
    w = mode.w;
    h = mode.h;
  } else {
    windowSize(w, h);
  }
}

int Window::refreshRate() const {
  SDL_DisplayMode mode;
  const int index = SDL_GetWindowDisplayIndex(window_);
  if (SDL_GetDesktopDisplayMode(index < 0 ? 0 : index, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

bool Window::isFullscreen() const {
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void Window::setResolution(int w, int h, bool fullscreen) {
  if (fullscreen) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    // Sized before leaving fullscreen too: SDL restores the size it remembers for the windowed state.
    if (w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
    SDL_SetWindowFullscreen(window_, 0);
    if (w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
  }
}

void Window::swap() { SDL_GL_SwapWindow(window_); }

std::string Window::glDescription() const {
  const auto text = [](GLenum e) {
    const auto* s = reinterpret_cast<const char*>(glGetString(e));
    return std::string(s ? s : "?");
  };
  return "OpenGL " + text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace offroad
