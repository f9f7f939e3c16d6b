#pragma once
// The automatic resolution: picks the share of the window the world is drawn at from the frames' wall
// times, so that the frame rate holds when the scene gets busy. Pixels cost roughly with the square of the
// scale, so an overrun is answered by a cut proportional to its square root, then a pause to see its
// effect. With time to spare the scale climbs back in small steps. Behind vsync a frame never looks faster
// than the display's refresh, so a steady frame rate at the target is also probed now and then with a
// step up; a probe that overruns is taken back, and the next probe waits twice as long.
//
// Plain arithmetic on frame times: no clock, no OpenGL. The renderer feeds it once per frame.
#include "platform/render/RenderQuality.h"

namespace offroad {

class ResolutionScaler {
 public:
  /// Frames after a change before the next one may be made.
  static constexpr int kSettleFrames = 12;
  /// Frames with time to spare (below 80 % of the target) before stepping up.
  static constexpr int kHeadroomFrames = 30;
  /// Frames at the target before the first probe; doubled after each probe that fails, up to 32 times.
  static constexpr int kFirstProbeFrames = 240;
  static constexpr float kStep = 0.05f;

  /// Takes the wall time of the last whole frame (milliseconds) and returns the scale for the next one, in
  /// quality.minResolutionScale..quality.resolutionScale. Without automaticResolution it is
  /// quality.resolutionScale.
  float update(double frameMilliseconds, const RenderQuality& quality);
  float scale() const { return scale_; }
  /// Smoothed frame time the decisions are made on, milliseconds.
  double averageMilliseconds() const { return average_; }
  /// Starts again at full scale (a new scene: its cost is unknown).
  void reset();

 private:
  float scale_ = 1;
  double average_ = 0;
  int settle_ = 0;
  int headroom_ = 0;
  int steady_ = 0;
  int probeWait_ = kFirstProbeFrames;
  /// Frames left to watch a probe; the scale before it.
  int probing_ = 0;
  float beforeProbe_ = 1;
};

}  // namespace offroad
