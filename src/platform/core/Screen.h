#pragma once
// The screen: its size in pixels, resolution, fullscreen and sleep timeout. Headless it is a fixed-size
// virtual screen; the window keeps it in step with the real one.
namespace offroad {

class Screen {
 public:
  static constexpr int kNeverSleep = -1;

  int width() const { return width_; }
  int height() const { return height_; }
  bool fullScreen() const { return fullScreen_; }
  /// The display's own resolution (what fullscreen uses).
  int displayWidth() const { return displayWidth_; }
  int displayHeight() const { return displayHeight_; }
  /// Asks for a resolution; the window applies it (headless it takes effect at once).
  void setResolution(int w, int h, bool fullscreen);
  int sleepTimeout = 0;
  /// Pixels per point of the display (2 on a high-density display): overlays drawn in pixels multiply their
  /// sizes by it. The retained UI scales with the screen's size anyway.
  float dpiScale() const { return dpiScale_; }
  void setDpiScale(float scale) { dpiScale_ = scale > 0.5f ? scale : 1.f; }

  // For the window backend.
  void setSize(int w, int h) { width_ = w; height_ = h; }
  void setDisplaySize(int w, int h) { displayWidth_ = w; displayHeight_ = h; }
  void setFullScreenState(bool on) { fullScreen_ = on; }
  /// A resolution change that the window has not applied yet.
  bool takeResolutionRequest(int& w, int& h, bool& fullscreen);

 private:
  int width_ = 1280, height_ = 720;
  int displayWidth_ = 1920, displayHeight_ = 1080;
  bool fullScreen_ = false;
  float dpiScale_ = 1;
  bool requestPending_ = false;
  int requestW_ = 0, requestH_ = 0;
  bool requestFull_ = false;
};

}  // namespace offroad
