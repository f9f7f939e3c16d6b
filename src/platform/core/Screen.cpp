#include "platform/core/Screen.h"

namespace offroad {

void Screen::setResolution(int w, int h, bool fullscreen) {
  requestPending_ = true;
  requestW_ = w;
  requestH_ = h;
  requestFull_ = fullscreen;
  // Headless there is nobody to apply it: the virtual screen takes it at once; a window overrides this
  // with the size it really got.
  width_ = w;
  height_ = h;
  fullScreen_ = fullscreen;
}

bool Screen::takeResolutionRequest(int& w, int& h, bool& fullscreen) {
  if (!requestPending_) return false;
  requestPending_ = false;
  w = requestW_;
  h = requestH_;
  fullscreen = requestFull_;
  return true;
}

}  // namespace offroad
