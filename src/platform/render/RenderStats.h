#pragma once
// What the last frame drew, for the frame-rate overlay, tests and benchmarks.
namespace offroad {

struct RenderStats {
  int cameras = 0, drawCalls = 0, triangles = 0, particles = 0;
  /// Copies of instanced scenery drawn (all levels of detail).
  int instances = 0;
  /// Draw calls into the shadow map.
  int shadowDrawCalls = 0;
  /// Share of the window's width and height the world was drawn at (the automatic resolution's choice).
  float resolutionScale = 1;
};

}  // namespace offroad
